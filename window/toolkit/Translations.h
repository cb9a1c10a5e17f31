#pragma once

// The window speaks Swedish whatever the desktop's language, and so do the
// parts of it that Qt draws (message box buttons, the file dialog, the text
// boxes' context menu) and the program's own messages. Installs, on the
// running application: Qt's Swedish catalogue from the system, the Swedish
// for Qt texts that catalogue lacks, and the program's own translations.
// Returns false when the program's own translations cannot be loaded.
bool InstallSwedishTranslations();
