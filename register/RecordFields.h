#pragma once

#include "register/AdressPost.h"
#include "register/SlotLayout.h"

#include <array>

// The record's text fields in the order the window fills and shows its
// boxes, each with the caption of the label that names its box. The window
// builds its boxes by this table and the tool's show prints a record by it,
// so that both name and order the fields alike. (The order on the disk is
// SlotLayout's.)
struct RecordField {
    QString AdressPost::*field;
    const char* caption; // UTF-8
};

inline constexpr std::array<RecordField, SlotLayout::TextFields.size()> RecordFields{{
    {&AdressPost::EfterNamn, "EfterNamn"},
    {&AdressPost::FörNamn, "FörNamn"},
    {&AdressPost::Adress, "Adress"},
    {&AdressPost::Ort, "Ort"},
    {&AdressPost::PostNr, "PostNummer"},
    {&AdressPost::Tel, "Telefon"},
    {&AdressPost::Email, "EMail"},
}};

// The caption of the comments box's label.
inline constexpr const char* CommentCaption = "Anteckningar";
