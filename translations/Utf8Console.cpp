/*
 * Switches a Windows console to UTF-8 for an object's lifetime and gives a window program its
 * parent's console; elsewhere it does nothing.
 */
#include "translations/Utf8Console.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdio>

Utf8Console::Utf8Console() {
    // A redirected output has no code page: the bytes go out as written.
    const UINT current = GetConsoleOutputCP();
    // m_previous is set only once the switch has succeeded, so the destructor puts back nothing
    // that was not changed.
    if (current != 0 && current != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        m_previous = current;
}

Utf8Console::~Utf8Console() {
    if (m_previous != 0)
        SetConsoleOutputCP(m_previous);
}

void UseParentConsole() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE)
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}

#else

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;
void UseParentConsole() {}

#endif
