// Writes a small register of Swedish people into the directory given, as
// Adress.dat and Adress.cmt: seven slots, five of them live and two deleted,
// so that a correct caption counts only the live ones.

#include "tests/RegisterFixture.h"

#include <QDir>

#include <cstdio>

namespace {

struct Person {
    const char* efterNamn;
    const char* förNamn;
    const char* adress;
    const char* postNr;
    const char* ort;
    const char* tel;
    const char* email;
    const char* comment;
    bool deleted;
};

// Array order is slot order. The literals are decoded as UTF-8 in main, so the source must be
// compiled with that encoding for its Swedish letters to come out right.
const Person People[] = {
    {"Lindqvist", "Karin", "Storgatan 12", "114 55", "STOCKHOLM", "08-661 23 45",
     "karin.lindqvist@example.se", "", false},
    {"Åberg", "Nils", "Kungsgatan 3", "411 19", "GÖTEBORG", "031-13 57 90", "nils.aberg@example.se",
     "Kollega från Göteborgskontoret.", false},
    {"Öhman", "Lena", "Skolvägen 8", "752 36", "UPPSALA", "018-50 40 30", "", "", true},
    {"Ekström", "Per", "Järnvägsgatan 21", "211 20", "MALMÖ", "040-12 34 56",
     "per.ekstrom@example.se", "", false},
    {"Andersson", "Maria", "Björkvägen 5", "582 46", "LINKÖPING", "013-14 15 16",
     "maria.andersson@example.se", "Träffades på kursen i Vadstena. Födelsedag den 14 mars.",
     false},
    {"Ström", "Björn", "Hamngatan 2", "972 31", "LULEÅ", "0920-22 33 44", "", "", true},
    {"Nyström", "Eva", "Ängsvägen 17", "903 26", "UMEÅ", "090-77 88 99", "eva.nystrom@example.se",
     "", false},
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_register <directory>\n");
        return 2;
    }
    // The argument arrives in the system's local encoding, unlike the UTF-8 table. The directory
    // must exist already, since WriteBytes ends the program when a file cannot be created in it.
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    QByteArray data;
    QByteArray comments;
    for (const Person& p : People) {
        AdressPost post;
        post.EfterNamn = QString::fromUtf8(p.efterNamn);
        post.FörNamn = QString::fromUtf8(p.förNamn);
        post.Adress = QString::fromUtf8(p.adress);
        post.PostNr = QString::fromUtf8(p.postNr);
        post.Ort = QString::fromUtf8(p.ort);
        post.Tel = QString::fromUtf8(p.tel);
        post.Email = QString::fromUtf8(p.email);
        post.Deleted = p.deleted ? DeletedMark : 0;
        // An empty string leaves the comment position and length at the values of a fresh
        // AdressPost and adds nothing to the comments file.
        if (*p.comment) {
            const QByteArray bytes = ToCp1252(QString::fromUtf8(p.comment));
            // The position is taken before the bytes are appended and counts from 1. The second
            // row's comment, 31 bytes in Windows-1252, gets position 1, so the next comment in the
            // table starts at 32.
            post.CommentPos = qint32(comments.size()) + 1;
            post.CommentLen = qint32(bytes.size());
            comments += bytes;
        }
        data += SlotOf(post);
    }
    WriteBytes(dir.filePath(QStringLiteral("Adress.dat")), data);
    WriteBytes(dir.filePath(QStringLiteral("Adress.cmt")), comments);
    return 0;
}
