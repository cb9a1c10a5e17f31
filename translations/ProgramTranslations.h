#pragma once

// The programs speak Swedish whatever the desktop's language. Installs the
// Swedish of the program's own messages (the window's, the register's and
// the command-line tool's) on the running application; false when it cannot
// be loaded.
bool InstallProgramTranslations();
