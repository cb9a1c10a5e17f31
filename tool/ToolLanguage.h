#pragma once

// The tool speaks Swedish whatever the user's language, as the window does:
// Qt's texts (the option parser's headings), the tool's and the register's
// messages, and the system's reasons for a failed file operation. The C
// library is set to report those reasons in its English, which the tool
// translates (SwedishReason), so that they read the same on every machine.
// Call once, after the application object is made; false when the
// program's own translations cannot be loaded.
bool SetUpToolLanguage();
