#pragma once

#include <QByteArrayView>
#include <QString>

// The names the sync gives the card files it makes. A UID comes from the
// other side of the sync and may hold anything: a name made from it holds
// only letters, digits and "_ - + .", never begins with a dot and never
// names anything but a file directly in its folder.

// "UID.vcf" for a card the register writes, its "urn:uuid:" left out.
QString CardFileName(QByteArrayView uid);

// The name under which a card's own version is kept after a conflict: the
// person's name as the list shows it, and a part of the card's digest, so
// that the same version kept twice is one file.
QString KeptCardFileName(const QString& listText, QByteArrayView digest);
