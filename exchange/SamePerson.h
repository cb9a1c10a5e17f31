#pragma once

#include "register/AdressPost.h"

#include <QByteArrayView>
#include <QCollator>
#include <QString>
#include <QStringView>

// Who counts as a person already there: an import does not add them again,
// and a sync pairs a card with the record it belongs to. One rule for both.

// A telephone number as the rule compares it: its digits alone, with a
// leading +46 or 0046 (Sweden's country code) read as the 0 of a Swedish
// number, so that "+46 70 222 22 22", "+46 (0)70-222 22 22" and
// "070-222 22 22" are one number.
QString PhoneKey(QStringView telephone);

// The same person: the same surname and first name as the list compares them
// (collator, from ListCollator()), and the same telephone (PhoneKey, not
// empty) or the same e-mail address (case ignored, not empty); or all eight
// fields equal, the comments compared as the code page's bytes they are
// stored as. Each record's texts as they are read, trimmed.
bool SamePerson(const QCollator& collator, const AdressPost& a, QByteArrayView commentA,
                const AdressPost& b, QByteArrayView commentB);
