#pragma once

#include "register/AdressPost.h"

#include <QString>

#include <array>

// The register is two files side by side.
//
// Data file (.dat): no header; slot n (from 1) is the 200 bytes at
// (n - 1) * 200. Integers are little-endian, texts Windows-1252 padded with
// spaces (byte 32) and without terminator; no bytes lie between fields.
//
//   offset  size  field       meaning
//        0    20  EfterNamn   surname
//       20    20  FörNamn     first name
//       40    40  Adress      street address
//       80    20  Tel         telephone
//      100    50  Email       e-mail address
//      150    30  Ort         town
//      180    10  PostNr      postal code
//      190     2  Deleted     signed; -1 (FF FF) deleted, any other value live
//      192     4  CommentPos  signed; 1-based byte position in the comments
//                             file, 0 or less: no comment
//      196     4  CommentLen  signed; the comment's length in bytes
//
// A deleted record stays in its slot, and the slot is never used again.
//
// Comments file (.cmt): no header; the comments' Windows-1252 bytes one after
// another, line breaks as CR LF, addressed by the slots' CommentPos and
// CommentLen. Each save appends its comment; nothing is overwritten.
//
// The disk order of the texts (telephone and e-mail before town and postal
// code) is not the order of the boxes on screen.
namespace SlotLayout {

inline constexpr int SlotSize = 200;

struct TextField {
    const char* name;
    int offset;
    int width;
    QString AdressPost::*member;
};

// The seven text fields in disk order. The codec, the tests and the fuzz
// targets go through this table; a field added here is encoded, decoded,
// compared and fuzzed without another change to them.
inline constexpr std::array<TextField, 7> TextFields{{
    {"EfterNamn", 0, 20, &AdressPost::EfterNamn},
    {"FörNamn", 20, 20, &AdressPost::FörNamn},
    {"Adress", 40, 40, &AdressPost::Adress},
    {"Tel", 80, 20, &AdressPost::Tel},
    {"Email", 100, 50, &AdressPost::Email},
    {"Ort", 150, 30, &AdressPost::Ort},
    {"PostNr", 180, 10, &AdressPost::PostNr},
}};

// The two the list is built from.
inline constexpr const TextField& EfterNamn = TextFields[0];
inline constexpr const TextField& FörNamn = TextFields[1];

inline constexpr int DeletedOffset = 190;    // signed 16-bit
inline constexpr int CommentPosOffset = 192; // signed 32-bit
inline constexpr int CommentLenOffset = 196; // signed 32-bit

// The widest text field: a buffer of this many characters holds any of them.
inline constexpr int MaxTextWidth = [] {
    int widest = 0;
    for (const TextField& f : TextFields)
        widest = f.width > widest ? f.width : widest;
    return widest;
}();

// The texts lie one after another from the slot's start, up to Deleted.
inline constexpr bool TextsAreContiguous = [] {
    int next = 0;
    for (const TextField& f : TextFields) {
        if (f.offset != next || f.width <= 0)
            return false;
        next += f.width;
    }
    return next == DeletedOffset;
}();
static_assert(TextsAreContiguous);
static_assert(CommentLenOffset + 4 == SlotSize);

} // namespace SlotLayout
