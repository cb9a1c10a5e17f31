#include "tool/ToolLanguage.h"

#include "translations/ProgramTranslations.h"

#include <clocale>

bool SetUpToolLanguage() {
#ifdef LC_MESSAGES
    // Messages only: collation, character classes and numbers stay the user's.
    std::setlocale(LC_MESSAGES, "C");
#endif
    InstallQtTranslations();
    return InstallProgramTranslations();
}
