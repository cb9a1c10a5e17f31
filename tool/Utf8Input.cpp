/*
 * Turns imported bytes into text, and text into UTF-8 bytes. A byte order mark or a validity check
 * picks UTF-16, UTF-8 or code page 1252; DecodeCharset tries a named charset first and falls back
 * on that choice. DecodeUtf8 is the strict way in and gives no text for bytes that are not UTF-8.
 */
#include "tool/Utf8Input.h"

#include "register/Cp1252.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <algorithm>

QByteArrayView WithoutByteOrderMark(QByteArrayView utf8) {
    return utf8.startsWith("\xEF\xBB\xBF") ? utf8.sliced(3) : utf8;
}

std::optional<QString> DecodeUtf8(QByteArrayView bytes) {
    bytes = WithoutByteOrderMark(bytes);
    if (!bytes.isValidUtf8())
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

InputEncoding ImportEncodingOf(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return InputEncoding::Utf16;
    // Code page 1252 is the last resort: a lone E5 byte is not valid UTF-8 and lands there, while
    // plain ASCII and an empty file count as UTF-8.
    return WithoutByteOrderMark(bytes).isValidUtf8() ? InputEncoding::Utf8 : InputEncoding::Cp1252;
}

InputText DecodeImportText(QByteArrayView bytes) {
    switch (ImportEncodingOf(bytes)) {
    case InputEncoding::Utf16: {
        const bool little = bytes[0] == '\xFF';
        QStringDecoder decoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        return {decoder.decode(bytes.sliced(2)), InputEncoding::Utf16};
    }
    case InputEncoding::Utf8:
        return {QString::fromUtf8(WithoutByteOrderMark(bytes)), InputEncoding::Utf8};
    case InputEncoding::Cp1252:
        break;
    }
    return {FromCp1252(bytes.data(), bytes.size()), InputEncoding::Cp1252};
}

QByteArray ReaderUtf8(QStringView text) {
    // toUtf8 writes a lone surrogate as "?", which would then pass for a
    // question mark of the file's own; as U+FFFD it stays a character the
    // code page cannot hold, and the import says so, as of the surrogate.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); }))
        return text.toUtf8();
    QString mended = text.toString();
    for (qsizetype i = 0; i < mended.size(); ++i) {
        // A whole pair is stepped over, and a lone half becomes one U+FFFD: D83D before an "a"
        // gives FFFD and "a".
        if (mended[i].isHighSurrogate() && i + 1 < mended.size() && mended[i + 1].isLowSurrogate())
            ++i;
        else if (mended[i].isSurrogate())
            mended[i] = QChar::ReplacementCharacter;
    }
    return mended.toUtf8();
}

QString DecodeCharset(QByteArrayView bytes, QStringView charset) {
    const QByteArray name = charset.trimmed().toLatin1().toLower();
    if (!name.isEmpty() && name != "utf-8" && name != "utf8") {
        // Latin-1 and ASCII go through code page 1252 too, which differs from Latin-1 only at 80
        // to 9F, where Latin-1 has control codes.
        if (name == "windows-1252" || name == "cp1252" || name == "iso-8859-1" ||
            name == "latin1" || name == "us-ascii" || name == "ascii")
            return FromCp1252(bytes.data(), bytes.size());
        QStringDecoder decoder(name.constData(), QStringDecoder::Flag::Stateless);
        if (decoder.isValid()) {
            QString text = decoder.decode(bytes);
            // A charset Qt does not know, or bytes that do not fit the named one, end in the guess
            // from the bytes below.
            if (!decoder.hasError())
                return text;
        }
    }
    return DecodeImportText(bytes).text;
}
