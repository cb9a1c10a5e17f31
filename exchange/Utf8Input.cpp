#include "exchange/Utf8Input.h"

#include "exchange/ReadInParts.h"
#include "register/Cp1252.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <algorithm>
#include <vector>

QByteArrayView WithoutByteOrderMark(QByteArrayView utf8) {
    return utf8.startsWith("\xEF\xBB\xBF") ? utf8.sliced(3) : utf8;
}

std::optional<QString> DecodeUtf8(QByteArrayView bytes) {
    bytes = WithoutByteOrderMark(bytes);
    if (!bytes.isValidUtf8())
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

bool IsValidUtf8(QByteArrayView bytes, int parts) {
    // In parts side by side, each beginning where a character does (never at
    // a continuation byte 10xxxxxx): a character is then never split, and
    // the parts are valid exactly when the whole is.
    if (parts <= 0)
        parts = PartsFor(bytes.size());
    QList<qsizetype> starts{0};
    for (int k = 1; k < parts; ++k) {
        qsizetype at = qMax(starts.last(), bytes.size() / parts * k);
        while (at < bytes.size() && (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80)
            ++at;
        starts.append(at);
    }
    starts.append(bytes.size());
    std::vector<char> valid(size_t(parts), 0);
    ReadSideBySide(parts, [&](int k) {
        valid[size_t(k)] = bytes.sliced(starts[k], starts[k + 1] - starts[k]).isValidUtf8();
    });
    return std::all_of(valid.cbegin(), valid.cend(), [](char v) { return v != 0; });
}

InputEncoding ImportEncodingOf(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return InputEncoding::Utf16;
    return IsValidUtf8(WithoutByteOrderMark(bytes)) ? InputEncoding::Utf8 : InputEncoding::Cp1252;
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
