#pragma once

// Byte layout of a slot in the data file. Integers are little-endian and no
// bytes lie between fields. The disk order (telephone and e-mail before town
// and postal code) is not the order of the boxes on screen.
namespace SlotLayout {

inline constexpr int SlotSize = 200;

struct TextField {
    int offset;
    int width;
};

inline constexpr TextField EfterNamn{0, 20};
inline constexpr TextField FörNamn{20, 20};
inline constexpr TextField Adress{40, 40};
inline constexpr TextField Tel{80, 20};
inline constexpr TextField Email{100, 50};
inline constexpr TextField Ort{150, 30};
inline constexpr TextField PostNr{180, 10};

inline constexpr int DeletedOffset = 190;    // signed 16-bit
inline constexpr int CommentPosOffset = 192; // signed 32-bit
inline constexpr int CommentLenOffset = 196; // signed 32-bit

static_assert(PostNr.offset + PostNr.width == DeletedOffset);
static_assert(CommentLenOffset + 4 == SlotSize);

} // namespace SlotLayout
