#pragma once

#include <QString>
#include <QStringView>

// A vCard property as the user reads its name in a note line or a report:
// in Swedish ("PHOTO" is "Foto", "TZ" "Tidszon"), and a program's own
// property, which no one can translate, as "okänd uppgift X-...".
QString PropertyWord(QStringView name);
