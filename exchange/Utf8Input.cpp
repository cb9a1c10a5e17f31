/*
 * Turns bytes of an unknown or a named encoding into text. DecodeImportText tries the byte order
 * marks first, then UTF-8 if the bytes are valid as such, and last Windows-1252, and tells which
 * one it took. DecodeCharset goes by the given name and falls back on DecodeImportText when the
 * name is empty, unknown or does not fit the bytes.
 */
#include "exchange/Utf8Input.h"

#include "register/Cp1252.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

QByteArray Utf8Of(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A whole pair is stepped over as one character; otherwise its low half would be replaced
        // on the next turn.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text.toUtf8();
}

} // namespace

InputText DecodeImportText(QByteArray bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes[0] == '\xFF' ? QStringDecoder::Utf16LE
                                                  : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        return {Utf8Of(decoder.decode(QByteArrayView(bytes).sliced(2))), InputEncoding::Utf16};
    }
    const qsizetype mark = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (QByteArrayView(bytes).sliced(mark).isValidUtf8())
        return {std::move(bytes.remove(0, mark)), InputEncoding::Utf8};
    // The mark's bytes are then the code page's characters too.
    return {FromCp1252(bytes).toUtf8(), InputEncoding::Cp1252};
}

QString DecodeCharset(QByteArrayView bytes, QStringView charset) {
    const QByteArray name = charset.trimmed().toLatin1().toLower();
    if (!name.isEmpty() && name != "utf-8" && name != "utf8") {
        if (name == "windows-1252" || name == "cp1252" || name == "iso-8859-1" ||
            name == "latin1" || name == "us-ascii" || name == "ascii")
            return FromCp1252(bytes.data(), bytes.size());
        QStringDecoder decoder(name.constData(), QStringDecoder::Flag::Stateless);
        if (decoder.isValid()) {
            QString text = decoder.decode(bytes);
            // Bytes that break the named set are not returned half decoded; they are read by their
            // content below.
            if (!decoder.hasError())
                return text;
        }
    }
    return QString::fromUtf8(DecodeImportText(bytes.toByteArray()).utf8);
}
