#pragma once

#include <QCollator>
#include <QString>
#include <QStringView>

// The order of people in the list, and the text each is listed by. The window,
// its search and the command-line tool all take them from here, so that they
// agree on who comes before whom and on what a name begins with.

// The one comparison that orders the list and decides the search: the user's
// locale, without regard to case; Swedish when the user's locale names no
// language (C, POSIX).
QCollator ListCollator();

// "surname, first name": the text of a list entry. The load builds it from
// the stored fields, a save from the boxes as typed; the format is this one.
QString ListEntryText(QStringView surname, QStringView firstName);
