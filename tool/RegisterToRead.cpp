/*
 * Opens a register for reading and, if a stopped copy was found, says so on the console.
 */
#include "tool/RegisterToRead.h"

#include "tool/Messages.h"

Expected<Register> OpenToRead(const Console& console, const QString& dataPath, bool anyKind) {
    auto reg = Register::OpenForReading(dataPath, anyKind);
    // reg is tested first: without a register there is no FoundCopy to look at.
    if (reg && reg->FoundCopy != StoppedCopy::None)
        console.message(Msg::StoppedCopyFound(dataPath, reg->FoundCopy));
    return reg;
}
