/*
 * Loads a whole import file into memory, decodes it as UTF-8 and hands the text to the vCard or
 * CSV reader that the format selects. Every failure message carries the path.
 */
#include "tool/ReadPeople.h"

#include "tool/Messages.h"
#include "tool/PersonCsv.h"
#include "tool/PersonVCard.h"
#include "tool/Utf8Input.h"

#include <QFile>

std::variant<QList<ReadPerson>, QString> ReadPeople(const QString& path, ExchangeFormat format) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Msg::Failure({path, file.errorString()});
    const QByteArray bytes = file.readAll();
    // readAll returns the bytes it got before an error, so only the file's error state tells a
    // broken read from a complete one.
    if (file.error() != QFileDevice::NoError)
        return Msg::Failure({path, file.errorString()});
    const auto text = DecodeUtf8(bytes);
    if (!text)
        return Msg::NotUtf8(path);
    auto read = format == ExchangeFormat::VCard ? ReadPeopleVCard(*text) : ReadPeopleCsv(*text);
    if (auto* fault = std::get_if<ReadFault>(&read))
        return Msg::ReadFaultAt(path, fault->line, fault->what);
    return std::get<QList<ReadPerson>>(std::move(read));
}
