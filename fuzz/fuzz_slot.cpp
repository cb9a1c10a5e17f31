// Decodes arbitrary bytes as a slot and checks the codec's promises: every
// field reads back trimmed of spaces and nothing else, re-encoding gives the
// same record, and text of any kind takes one byte per character. The bytes
// past the slot, as UTF-16 text, go through encoding and the comments path
// rule.
#include "register/CommentPath.h"
#include "register/Cp1252.h"
#include "register/RecordCodec.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace SlotLayout;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_slot: %s\n", what);
    std::abort();
}

void Check(bool ok, const char* what) {
    if (!ok)
        Fail(what);
}

QByteArray TrimmedBytes(const char* begin, int width) {
    int from = 0;
    int to = width;
    while (from < to && begin[from] == ' ')
        ++from;
    while (to > from && begin[to - 1] == ' ')
        --to;
    return QByteArray(begin + from, to - from);
}

void CheckSlot(const SlotBytes& slot) {
    const AdressPost post = DecodeSlot(slot.data());
    const SlotBytes again = EncodeSlot(post);
    for (const TextField& f : TextFields) {
        const QString& text = post.*f.member;
        Check(text == DecodeField(slot.data(), f), "DecodeSlot and DecodeField differ");
        Check(TrimSpaces(text) == text, "a decoded field keeps a space at an end");
        // Every byte survives the code page, so re-encoding gives the
        // trimmed bytes back, left-aligned and filled with spaces.
        QByteArray expected = TrimmedBytes(slot.data() + f.offset, f.width);
        Check(text.size() == expected.size(), "a decoded field is not one character per byte");
        expected.append(f.width - expected.size(), ' ');
        Check(std::memcmp(again.data() + f.offset, expected.constData(), f.width) == 0,
              "re-encoding a field does not give its trimmed bytes");
    }
    Check(std::memcmp(again.data() + DeletedOffset, slot.data() + DeletedOffset,
                      SlotSize - DeletedOffset) == 0,
          "re-encoding changes the numbers");
    const bool markBytes = slot[DeletedOffset] == '\xFF' && slot[DeletedOffset + 1] == '\xFF';
    Check(IsDeletedRecord(post) == markBytes && IsDeletedSlot(slot.data()) == markBytes,
          "deleted is not exactly FF FF");
}

void CheckText(const QString& text) {
    const QByteArray bytes = ToCp1252(text);
    Check(bytes.size() == Cp1252Length(text), "Cp1252Length is not the bytes written");
    const QString representable = Cp1252Representable(text);
    Check(representable == FromCp1252(bytes), "Cp1252Representable is not the read-back text");
    Check(ToCp1252(representable) == bytes, "read-back text does not encode the same");

    // Stored in every field, each reads back as the representable text cut to
    // its width and trimmed.
    AdressPost post;
    for (const TextField& f : TextFields)
        post.*f.member = text;
    const AdressPost back = DecodeSlot(EncodeSlot(post).data());
    for (const TextField& f : TextFields) {
        Check(back.*f.member == TrimSpaces(QStringView(representable).left(f.width)),
              "a stored field does not read back as its cut, trimmed text");
    }

    const auto path = CommentPathFor(text, QStringLiteral("cmt"));
    const qsizetype length = text.size();
    Check(path.has_value() == (length >= 5), "CommentPathFor fails for the wrong lengths");
    if (!path)
        return;
    // Without a dot among the last five, the whole path with ".cmt" added.
    const bool dotInLastFive = QStringView(text).right(5).contains(u'.');
    Check((*path == text + QStringLiteral(".cmt")) == !dotInLastFive,
          "CommentPathFor missed the dot");
    if (dotInLastFive) {
        const qsizetype dot = path->size() - 4;
        Check(dot >= length - 5 && dot < length && text[dot] == u'.' &&
                  !QStringView(text).sliced(length - 5, dot - (length - 5)).contains(u'.') &&
                  *path == text.left(dot + 1) + QStringLiteral("cmt"),
              "CommentPathFor kept the wrong part of the path");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    SlotBytes slot{};
    std::memcpy(slot.data(), bytes, std::min<std::size_t>(size, SlotSize));
    CheckSlot(slot);
    if (size > std::size_t(SlotSize)) {
        const std::size_t units = (size - SlotSize) / 2;
        QString text(qsizetype(units), Qt::Uninitialized);
        std::memcpy(text.data(), bytes + SlotSize, units * 2);
        CheckText(text);
    }
    return 0;
}
