#pragma once

// The programs speak Swedish whatever the desktop's language. Installs the
// Swedish of the program's own messages (the window's, the register's and
// the command-line tool's) on the running application; false when it cannot
// be loaded.
bool InstallProgramTranslations();

// Installs the Swedish of Qt's own texts: the system's catalogue of Qt where
// there is one, and the program's Swedish for what that catalogue lacks (the
// standard buttons, parts of the file dialog, the option parser's headings).
// Install it before the program's own translations.
void InstallQtTranslations();
