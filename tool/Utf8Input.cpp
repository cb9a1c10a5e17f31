#include "tool/Utf8Input.h"

#include "register/Cp1252.h"

#include <QByteArrayView>
#include <QStringDecoder>

std::optional<QString> DecodeUtf8(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Qt's own conversion is several times faster than a decoder that
    // reports errors; it turns each invalid sequence into U+FFFD, so the
    // bytes are valid exactly when every U+FFFD came from its own three
    // bytes.
    QString text = QString::fromUtf8(bytes);
    const QChar replacement(QChar::ReplacementCharacter);
    if (!text.contains(replacement))
        return text;
    if (text.count(replacement) != QByteArrayView(bytes).count("\xEF\xBF\xBD"))
        return std::nullopt;
    return text;
}

InputText DecodeImportText(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes[0] == '\xFF';
        QStringDecoder decoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        return {decoder.decode(bytes.sliced(2)), InputEncoding::Utf16};
    }
    if (auto text = DecodeUtf8(bytes))
        return {std::move(*text), InputEncoding::Utf8};
    return {FromCp1252(bytes.data(), bytes.size()), InputEncoding::Cp1252};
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
            if (!decoder.hasError())
                return text;
        }
    }
    return DecodeImportText(bytes).text;
}
