#pragma once

// The programs write their texts as UTF-8. A Linux terminal reads them so; a
// Windows console shows bytes in its output code page, an old OEM one (850
// in Sweden) unless a program sets another, and å, ä and ö come out wrong.
// While one of these lives, the console (if there is one) reads UTF-8; its
// own code page is given back at the end, since the console outlives us.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    [[maybe_unused]] unsigned m_previous = 0; // 0: nothing to give back
};

// A window program on Windows starts without standard output, also from a
// console: --help then writes to the console it was started from. Does
// nothing where standard output is already there (redirected, or Linux).
void UseParentConsole();
