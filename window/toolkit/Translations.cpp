#include "window/toolkit/Translations.h"

#include "translations/ProgramTranslations.h"

bool InstallSwedishTranslations() {
    // Qt's own texts first: the program's messages, installed later, are
    // asked first.
    InstallQtTranslations();
    return InstallProgramTranslations();
}
