#pragma once

// A phone's export of its contacts as one vCard file, the way phones and
// their programs write one: mostly 3.0 with Apple's grouped labels, every
// fifth card 2.1 with its names in quoted-printable UTF-8, a few notes,
// addresses, birthdays and organisations, now and then a small photo. The
// same number of people always gives the same bytes.

#include <QByteArray>

QByteArray PhoneExport(int people);
