// sync: a folder of cards (a vdir, which vdirsyncer keeps the same as an
// address book on a server) and the register made the same, both ways,
// since the last sync of the two.
#include "exchange/CardFileName.h"
#include "exchange/CardText.h"
#include "exchange/SamePerson.h"
#include "exchange/VdirCard.h"
#include "register/Cp1252.h"
#include "register/NameOrder.h"
#include "register/RecordCodec.h"
#include "register/Register.h"
#include "register/SlotLayout.h"
#include "tool/CardFolder.h"
#include "tool/Commands.h"
#include "tool/CommentPieces.h"
#include "tool/Messages.h"
#include "tool/SyncMessages.h"
#include "tool/SyncState.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QUuid>

#include <optional>

namespace {

QByteArray Digest(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// What a record holds for a card: its texts and its comment, wherever the
// comment lies (a compact moves it).
QByteArray RecordDigest(const AdressPost& r, QByteArrayView comment) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const SlotLayout::TextField& field : SlotLayout::TextFields) {
        hash.addData((r.*field.member).toUtf8());
        hash.addData("\x1f");
    }
    hash.addData(comment);
    return hash.result().toHex();
}

// A new card's UID: a random UUID, never the register's path, so that the
// card keeps it wherever the register goes. Drawn from the seeded generator:
// the system's source takes a microsecond or more a call, and a first sync
// makes one for every person.
QByteArray NewCardUid() {
    QRandomGenerator* random = QRandomGenerator::global();
    const quint64 high = random->generate64();
    const quint64 low = random->generate64();
    const QUuid uuid(uint(high >> 32), ushort(high >> 16), ushort((high & 0x0fff) | 0x4000),
                     uchar(((low >> 56) & 0x3f) | 0x80), uchar(low >> 48), uchar(low >> 40),
                     uchar(low >> 32), uchar(low >> 24), uchar(low >> 16), uchar(low >> 8),
                     uchar(low));
    return "urn:uuid:" + uuid.toByteArray(QUuid::WithoutBraces);
}

QString ListText(const AdressPost& r) {
    return ListEntryText(r.EfterNamn, r.FörNamn);
}

// The folder's name for the cards' versions kept after a conflict: a
// sub-folder, which vdirsyncer does not sync.
const QString KeptFolder = QStringLiteral("Konflikter");

// One side's state of a pair since the last sync.
enum class Side { Same, Changed, Gone, Unreadable };

// A card file of the folder, read when what the state says of it no longer
// holds.
struct FolderCard {
    CardFile file;
    std::optional<VdirCard> card;
    bool read = false;
    bool claimed = false; // a pair of the state has it
};

// A record as the sync sees it.
struct RecordNow {
    AdressPost record;
    QByteArray comment;
    QByteArray slotDigest;
    QByteArray recordDigest;
};

enum class Action {
    None,
    CardFromRecord, // the register's change written into the card
    RecordFromCard, // the card's change saved in the register
    DeleteCard,
    DeleteRecord,
    Drop, // gone on both sides
};

struct PairPlan {
    SyncPair pair;
    Action action = Action::None;
    bool asItWas = false;  // a side could not be read: the pair stays as the last sync left it
    bool keepCard = false; // the card's own version is kept first (changed on both sides)
    int card = -1;         // index into the folder's cards; -1: not read
    std::optional<RecordNow> record;
};

struct NewCardPlan {
    int card; // a card no pair has: added to the register
};

struct NewRecordPlan {
    qint32 slot;
    RecordNow record;
    int matchedCard = -1; // the same person's card, found by the same-person rule
    QByteArray uid;       // of the card made for it, when there is none
    QString file;
};

// What a sync does to each side, counted.
struct Tally {
    int added = 0, changed = 0, deleted = 0;
    int cardsAdded = 0, cardsChanged = 0, cardsDeleted = 0;
};

class Sync {
public:
    Sync(const Console& console, const QString& folder, Register& reg, bool dryRun)
        : m_console(console), m_folder(folder), m_reg(reg), m_dryRun(dryRun), m_comments(reg) {}

    int run(const SyncState& state, bool stateExists, const SyncOptions& options);

private:
    bool readRegister();
    bool readFolder(const SyncState& state);
    void planPairs(const SyncState& state);
    void planNew();
    std::optional<RecordNow> recordAt(qint32 slot);
    Expected<QByteArray> commentOf(const AdressPost& record);
    FolderCard* readCard(int index);
    int findCard(const QByteArray& uid) const;
    QString freeCardName(QByteArrayView uid) const;
    bool tooManyDeletions(bool manyDeletions);
    bool anotherRegister(const SyncState& state, bool allChanged);
    void report();
    Tally tally() const;
    QString deletedText(qint32 slot) const;
    bool apply(SyncState& next);
    bool keep(const FolderCard& card, const QString& listText, bool atPairing);
    bool writeCard(const QString& name, const QByteArray& uid, const AdressPost& record,
                   QByteArrayView comment, const FolderCard* old, SyncPair& pair);
    bool fail(const FileError& error);

    const Console& m_console;
    QString m_folder;
    Register& m_reg;
    bool m_dryRun;

    QByteArray m_slots; // every slot's 200 bytes
    CommentReader m_comments;
    qint32 m_slotCount = 0;
    int m_live = 0;
    QList<FolderCard> m_cards;
    QHash<QString, int> m_cardByName;
    QHash<QByteArray, int> m_cardByUid;
    QSet<qint32> m_paired; // slots a pair of the state has

    QList<PairPlan> m_pairs;
    QList<NewCardPlan> m_newCards;
    QList<NewRecordPlan> m_newRecords;
    // Of the state's pairs: records as the last sync left them, as their
    // cards now are, or gone with them.
    int m_pairsAlike = 0;
    int m_matched = 0;
    bool m_written = false;
};

bool Sync::fail(const FileError& error) {
    m_console.message(Msg::Failure(error));
    if (m_written)
        m_console.message(Msg::SyncStopped());
    return false;
}

bool Sync::readRegister() {
    m_slotCount = m_reg.SlotCount;
    auto bytes = ReadSlotBytes(*m_reg.DataFile, 1, m_slotCount);
    if (!bytes)
        return fail(bytes.error());
    m_slots = std::move(*bytes);
    for (qint32 slot = 1; slot <= m_slotCount; ++slot)
        m_live +=
            IsDeletedSlot(m_slots.constData() + qsizetype(slot - 1) * SlotLayout::SlotSize) ? 0 : 1;
    return true;
}

Expected<QByteArray> Sync::commentOf(const AdressPost& record) {
    // A first sync reads every comment: one after another, in one pass over
    // the comments file where they lie in its order.
    QByteArray comment;
    auto read = m_comments.ForEachPiece(record, [&](QByteArrayView piece) {
        comment += piece;
        return true;
    });
    if (!read)
        return read.error();
    return comment;
}

std::optional<RecordNow> Sync::recordAt(qint32 slot) {
    const char* bytes = m_slots.constData() + qsizetype(slot - 1) * SlotLayout::SlotSize;
    RecordNow now;
    now.record = DecodeSlot(bytes);
    auto comment = commentOf(now.record);
    if (!comment) {
        m_console.message(Msg::RecordSkipped(slot, comment.error().reason));
        return std::nullopt;
    }
    now.comment = std::move(*comment);
    now.slotDigest = Digest(QByteArrayView(bytes, SlotLayout::SlotSize));
    now.recordDigest = RecordDigest(now.record, now.comment);
    return now;
}

bool Sync::readFolder(const SyncState& state) {
    auto files = ListCardFiles(m_folder);
    if (!files)
        return fail(files.error());
    for (CardFile& file : *files) {
        m_cardByName.insert(file.name, int(m_cards.size()));
        m_cards.append({std::move(file), std::nullopt, false, false});
    }
    // A card whose file is as the last sync left it is not read again.
    QHash<QByteArray, int> unchangedUids;
    QSet<int> unchanged;
    for (const SyncPair& pair : state.pairs) {
        const auto found = m_cardByName.constFind(pair.file);
        if (found == m_cardByName.cend())
            continue;
        FolderCard& card = m_cards[*found];
        if (card.file.size == pair.size && card.file.modified == pair.modified) {
            unchangedUids.insert(pair.uid, *found);
            unchanged.insert(*found);
        }
    }
    QSet<int> twice;
    for (int i = 0; i < m_cards.size(); ++i) {
        if (unchanged.contains(i))
            continue;
        FolderCard* card = readCard(i);
        if (!card || !card->card)
            continue;
        const QByteArray& uid = card->card->uid;
        if (unchangedUids.contains(uid) || m_cardByUid.contains(uid)) {
            twice.insert(i);
            if (const int other = m_cardByUid.value(uid, -1); other >= 0)
                twice.insert(other);
            continue;
        }
        m_cardByUid.insert(uid, i);
    }
    for (const int i : twice) {
        // vdirsyncer refuses the whole folder for it; the sync leaves both.
        if (m_cards[i].card) {
            m_cardByUid.remove(m_cards[i].card->uid);
            m_cards[i].card.reset();
            m_console.message(Msg::CardSkipped(m_cards[i].file.name, Msg::SameUidTwice()));
        }
    }
    for (auto it = unchangedUids.cbegin(); it != unchangedUids.cend(); ++it)
        m_cardByUid.insert(it.key(), it.value());
    return true;
}

FolderCard* Sync::readCard(int index) {
    FolderCard& card = m_cards[index];
    if (card.read)
        return &card;
    card.read = true;
    QFile file(QDir(m_folder).filePath(card.file.name));
    if (!file.open(QIODevice::ReadOnly)) {
        m_console.message(Msg::CardSkipped(card.file.name, file.errorString()));
        return &card;
    }
    auto read = ReadVdirCard(file);
    if (auto* unreadable = std::get_if<CardUnreadable>(&read)) {
        m_console.message(Msg::CardSkipped(card.file.name, unreadable->reason));
        return &card;
    }
    card.card = std::get<VdirCard>(std::move(read));
    return &card;
}

// The card file name for uid, or with a number added while a card of the
// folder has it.
QString Sync::freeCardName(QByteArrayView uid) const {
    const QString name = CardFileName(uid);
    QString free = name;
    for (int n = 2; m_cardByName.contains(free); ++n)
        free = name.chopped(4) + u'-' + QString::number(n) + QStringLiteral(".vcf");
    return free;
}

int Sync::findCard(const QByteArray& uid) const {
    return m_cardByUid.value(uid, -1);
}

void Sync::planPairs(const SyncState& state) {
    for (const SyncPair& pair : state.pairs) {
        PairPlan plan;
        plan.pair = pair;
        m_paired.insert(pair.slot);

        Side record = Side::Same;
        if (pair.slot > m_slotCount ||
            IsDeletedSlot(m_slots.constData() + qsizetype(pair.slot - 1) * SlotLayout::SlotSize)) {
            record = Side::Gone;
        } else {
            const char* bytes =
                m_slots.constData() + qsizetype(pair.slot - 1) * SlotLayout::SlotSize;
            if (Digest(QByteArrayView(bytes, SlotLayout::SlotSize)) != pair.slotDigest) {
                plan.record = recordAt(pair.slot);
                if (!plan.record)
                    record = Side::Unreadable;
                else if (plan.record->recordDigest != pair.recordDigest)
                    record = Side::Changed;
                else
                    plan.pair.slotDigest = plan.record->slotDigest; // moved, not changed
            }
        }

        Side card = Side::Gone;
        plan.card = findCard(pair.uid);
        if (plan.card >= 0) {
            FolderCard& found = m_cards[plan.card];
            found.claimed = true;
            card = found.read && found.card && found.card->digest != pair.cardDigest ? Side::Changed
                                                                                     : Side::Same;
            plan.pair.file = found.file.name;
            plan.pair.size = found.file.size;
            plan.pair.modified = found.file.modified;
        } else if (const int named = m_cardByName.value(pair.file, -1);
                   named >= 0 && !m_cards[named].card) {
            card = Side::Unreadable; // named already; the pair stays as it was
        }

        m_pairsAlike += record == Side::Same ? 1 : 0;
        if (record == Side::Unreadable || card == Side::Unreadable) {
            plan.pair = pair;
            plan.asItWas = true;
            m_pairs.append(std::move(plan));
            continue;
        }
        if (record == Side::Gone && card == Side::Gone) {
            plan.action = Action::Drop;
            ++m_pairsAlike; // gone from both
        } else if (record == Side::Gone) {
            // The record deleted wins; a card changed meanwhile is kept aside first.
            plan.action = Action::DeleteCard;
            plan.keepCard = card == Side::Changed;
        } else if (card == Side::Gone) {
            if (record == Side::Changed) {
                plan.action = Action::CardFromRecord; // a change made here is not lost
            } else {
                plan.action = Action::DeleteRecord;
            }
        } else if (record == Side::Changed && card == Side::Changed) {
            const VdirCard& now = *m_cards[plan.card].card;
            plan.action = Action::CardFromRecord;
            plan.keepCard = !CardHolds(now, plan.record->record, plan.record->comment);
            if (!plan.keepCard) {
                plan.action = Action::None; // both made the same change
                ++m_pairsAlike;
            }
        } else if (record == Side::Changed) {
            plan.action = Action::CardFromRecord;
        } else if (card == Side::Changed) {
            plan.action = Action::RecordFromCard;
        }
        if (plan.action == Action::CardFromRecord && !plan.record)
            plan.record = recordAt(pair.slot);
        if (plan.action == Action::CardFromRecord && !plan.record) {
            plan.pair = pair;
            plan.asItWas = true;
            plan.action = Action::None;
        }
        m_pairs.append(std::move(plan));
    }
}

// People on one side only: added to the other, unless the same person is
// there already (the first sync with a phone's cards, or a sync stopped
// before it noted what it had done).
void Sync::planNew() {
    QList<int> cards;
    for (int i = 0; i < m_cards.size(); ++i) {
        if (!m_cards[i].claimed && m_cards[i].card)
            cards.append(i);
    }
    // The same-person rule needs the same names and the same phone or
    // e-mail, or every field the same: looked up by each.
    QMultiHash<QString, int> byKey;
    const auto keys = [](const AdressPost& r) {
        QStringList k;
        if (const QString phone = PhoneKey(r.Tel); !phone.isEmpty())
            k.append(u't' + phone);
        if (!r.Email.isEmpty())
            k.append(u'e' + r.Email.toLower());
        k.append(u'n' + r.EfterNamn.toLower() + u'\x1f' + r.FörNamn.toLower());
        return k;
    };
    for (const int i : cards) {
        for (const QString& key : keys(m_cards[i].card->fields))
            byKey.insert(key, i);
    }
    const QCollator collator = ListCollator();
    QSet<int> matched;
    for (qint32 slot = 1; slot <= m_slotCount; ++slot) {
        if (m_paired.contains(slot) ||
            IsDeletedSlot(m_slots.constData() + qsizetype(slot - 1) * SlotLayout::SlotSize))
            continue;
        auto now = recordAt(slot);
        if (!now)
            continue;
        NewRecordPlan plan{slot, std::move(*now), -1, {}, {}};
        for (const QString& key : byKey.isEmpty() ? QStringList() : keys(plan.record.record)) {
            for (auto it = byKey.constFind(key); it != byKey.cend() && it.key() == key; ++it) {
                const VdirCard& card = *m_cards[it.value()].card;
                if (!matched.contains(it.value()) &&
                    SamePerson(collator, plan.record.record, plan.record.comment, card.fields,
                               card.comment)) {
                    plan.matchedCard = it.value();
                    break;
                }
            }
            if (plan.matchedCard >= 0)
                break;
        }
        if (plan.matchedCard >= 0) {
            matched.insert(plan.matchedCard);
            ++m_matched;
        } else {
            plan.uid = NewCardUid();
            plan.file = freeCardName(plan.uid);
        }
        m_newRecords.append(std::move(plan));
    }
    for (const int i : cards) {
        if (!matched.contains(i))
            m_newCards.append(NewCardPlan{i});
    }
}

bool Sync::tooManyDeletions(bool manyDeletions) {
    int records = 0;
    int cards = 0;
    for (const PairPlan& p : m_pairs) {
        records += p.action == Action::DeleteRecord ? 1 : 0;
        cards += p.action == Action::DeleteCard ? 1 : 0;
    }
    if (manyDeletions)
        return false;
    if (records > 0 && records * 2 > m_live) {
        m_console.message(Msg::TooManyDeletions(Msg::SideRegister(), records, m_live));
        return true;
    }
    const int total = int(m_cards.size());
    if (cards > 0 && cards * 2 > total) {
        m_console.message(Msg::TooManyDeletions(Msg::SideFolder(), cards, total));
        return true;
    }
    return false;
}

// A folder synced with one register and then with another would have the
// other's people written over the first's cards, slot by slot, their photos
// and birthdays left on the wrong people. The mark of it: not one of the
// people the last sync saw in the register is as it was, or as its card now
// is, or gone with its card (as a sync stopped after saving the cards'
// changes leaves them).
bool Sync::anotherRegister(const SyncState& state, bool allChanged) {
    if (allChanged || state.pairs.size() < 2 || m_pairsAlike > 0)
        return false;
    m_console.message(Msg::AnotherRegister(int(state.pairs.size()), m_reg.DataPath));
    return true;
}

void Sync::report() {
    for (const PairPlan& p : m_pairs) {
        const VdirCard* card =
            p.card >= 0 && m_cards[p.card].card ? &*m_cards[p.card].card : nullptr;
        const QString recordText = p.record ? ListText(p.record->record)
                                   : card   ? ListText(card->fields)
                                            : QString();
        switch (p.action) {
        case Action::CardFromRecord:
            m_console.print(Msg::ToFolderChange(p.pair.file, recordText));
            break;
        case Action::RecordFromCard:
            m_console.print(Msg::ToRegisterChange(p.pair.slot, ListText(card->fields)));
            break;
        case Action::DeleteCard:
            m_console.print(Msg::ToFolderDelete(p.pair.file, deletedText(p.pair.slot)));
            break;
        case Action::DeleteRecord:
            m_console.print(Msg::ToRegisterDelete(p.pair.slot, deletedText(p.pair.slot)));
            break;
        case Action::None:
        case Action::Drop:
            break;
        }
    }
    for (const NewRecordPlan& p : m_newRecords) {
        if (p.matchedCard < 0)
            m_console.print(Msg::ToFolderAdd(p.file, ListText(p.record.record)));
        else if (!CardHolds(*m_cards[p.matchedCard].card, p.record.record, p.record.comment))
            m_console.print(
                Msg::ToFolderChange(m_cards[p.matchedCard].file.name, ListText(p.record.record)));
    }
    for (const NewCardPlan& p : m_newCards)
        m_console.print(Msg::ToRegisterAdd(ListText(m_cards[p.card].card->fields)));
    if (m_matched > 0)
        m_console.print(Msg::Matched(m_matched));
}

QString Sync::deletedText(qint32 slot) const {
    // A deleted record keeps its texts.
    if (slot > m_slotCount)
        return QString();
    return ListText(DecodeSlot(m_slots.constData() + qsizetype(slot - 1) * SlotLayout::SlotSize));
}

Tally Sync::tally() const {
    Tally t;
    for (const PairPlan& p : m_pairs) {
        t.changed += p.action == Action::RecordFromCard ? 1 : 0;
        t.deleted += p.action == Action::DeleteRecord ? 1 : 0;
        t.cardsChanged += p.action == Action::CardFromRecord ? 1 : 0;
        t.cardsDeleted += p.action == Action::DeleteCard ? 1 : 0;
    }
    t.added = int(m_newCards.size());
    for (const NewRecordPlan& p : m_newRecords) {
        if (p.matchedCard < 0)
            ++t.cardsAdded;
        else if (!CardHolds(*m_cards[p.matchedCard].card, p.record.record, p.record.comment))
            ++t.cardsChanged;
    }
    return t;
}

// The card's version as it is now, whole, in the folder's sub-folder for
// them; the same version kept twice is one file.
bool Sync::keep(const FolderCard& card, const QString& listText, bool atPairing) {
    const QString from = QDir(m_folder).filePath(card.file.name);
    auto bytes = ReadCardFile(from);
    if (!bytes)
        return fail(bytes.error());
    const QString kept = QDir(m_folder).filePath(KeptFolder);
    if (!QDir().mkpath(kept))
        return fail(SystemError(kept, EACCES));
    const QString name = KeptCardFileName(listText, Digest(*bytes));
    if (!QFileInfo::exists(QDir(kept).filePath(name))) {
        if (auto put = PutCardFile(kept, name, *bytes, false); !put)
            return fail(put.error());
        m_written = true;
    }
    const QString path = QDir(kept).filePath(name);
    m_console.print(atPairing ? Msg::PairedDiffering(listText, path)
                              : Msg::BothChanged(listText, path));
    return true;
}

bool Sync::writeCard(const QString& name, const QByteArray& uid, const AdressPost& record,
                     QByteArrayView comment, const FolderCard* old, SyncPair& pair) {
    QByteArray oldBytes;
    if (old && old->card) {
        auto read = ReadCardFile(QDir(m_folder).filePath(old->file.name));
        if (!read)
            return fail(read.error());
        oldBytes = std::move(*read);
    }
    const QByteArray bytes =
        CardForRecord(record, comment, uid, old && old->card ? &*old->card : nullptr, oldBytes);
    // vdirsyncer uploads a card whose bytes changed at all: one that says
    // the same stays as it is.
    std::optional<CardFile> now;
    if (bytes != oldBytes || !old) {
        auto put = PutCardFile(m_folder, name, bytes, old != nullptr);
        if (!put)
            return fail(put.error());
        m_written = true;
        now = *put;
    } else {
        now = CardFileNow(m_folder, name);
    }
    pair.file = name;
    pair.uid = uid;
    pair.size = now ? now->size : -1;
    pair.modified = now ? now->modified : 0;
    pair.cardDigest = Digest(bytes);
    return true;
}

bool Sync::apply(SyncState& next) {
    // The cards' own versions first, before anything replaces them.
    for (const PairPlan& p : m_pairs) {
        if (p.keepCard &&
            !keep(m_cards[p.card],
                  p.record ? ListText(p.record->record) : ListText(m_cards[p.card].card->fields),
                  false))
            return false;
    }
    for (const NewRecordPlan& p : m_newRecords) {
        if (p.matchedCard >= 0 &&
            !CardHolds(*m_cards[p.matchedCard].card, p.record.record, p.record.comment) &&
            !keep(m_cards[p.matchedCard], ListText(p.record.record), true))
            return false;
    }

    // The register: new people, changes, deletions.
    QList<NewRecord> added;
    for (const NewCardPlan& p : m_newCards) {
        const VdirCard& card = *m_cards[p.card].card;
        added.append({card.fields, card.comment});
    }
    const qint32 firstNew = m_reg.SlotCount + 1;
    if (!added.isEmpty()) {
        if (auto appended = m_reg.AppendNew(added); !appended)
            return fail(appended.error());
        m_written = true;
    }
    for (PairPlan& p : m_pairs) {
        if (p.action == Action::RecordFromCard) {
            const VdirCard& card = *m_cards[p.card].card;
            AdressPost record = card.fields;
            if (auto saved =
                    m_reg.Save(p.pair.slot, record, SavedComment(FromCp1252(card.comment)));
                !saved)
                return fail(saved.error());
            m_written = true;
        } else if (p.action == Action::DeleteRecord) {
            const AdressPost record =
                DecodeSlot(m_slots.constData() + qsizetype(p.pair.slot - 1) * SlotLayout::SlotSize);
            if (auto deleted = m_reg.Delete(p.pair.slot, record); !deleted)
                return fail(deleted.error());
            m_written = true;
        }
    }
    // What the register's records now hold, read back as the next sync will.
    auto reread = ReadSlotBytes(*m_reg.DataFile, 1, m_reg.SlotCount);
    if (!reread)
        return fail(reread.error());
    m_slots = std::move(*reread);
    m_slotCount = m_reg.SlotCount;

    // The cards.
    for (PairPlan& p : m_pairs) {
        SyncPair pair = p.pair;
        if (p.asItWas) {
            next.pairs.append(pair);
            continue;
        }
        switch (p.action) {
        case Action::Drop:
            continue;
        case Action::DeleteCard:
            if (p.card >= 0) {
                const QString path = QDir(m_folder).filePath(m_cards[p.card].file.name);
                if (!QFile::remove(path) && QFileInfo::exists(path))
                    return fail(SystemError(path, EACCES));
                m_written = true;
            }
            continue;
        case Action::DeleteRecord:
            continue;
        case Action::CardFromRecord: {
            const FolderCard* old = p.card >= 0 ? readCard(p.card) : nullptr;
            if (old && !old->card) {
                // Read at the last sync, not now: left as it is, as any
                // card that cannot be read.
                next.pairs.append(p.pair);
                continue;
            }
            // A card deleted on the other side comes back under its old
            // name, unless another card has taken it meanwhile.
            QString name = old ? old->file.name : pair.file;
            if (!old && m_cardByName.contains(name))
                name = freeCardName(pair.uid);
            if (!writeCard(name, pair.uid, p.record->record, p.record->comment, old, pair))
                return false;
            pair.slotDigest = p.record->slotDigest;
            pair.recordDigest = p.record->recordDigest;
            break;
        }
        case Action::RecordFromCard:
            pair.cardDigest = m_cards[p.card].card->digest;
            if (auto now = recordAt(pair.slot)) {
                pair.slotDigest = now->slotDigest;
                pair.recordDigest = now->recordDigest;
            }
            break;
        case Action::None:
            if (p.card >= 0 && m_cards[p.card].card)
                pair.cardDigest = m_cards[p.card].card->digest;
            if (p.record) {
                pair.slotDigest = p.record->slotDigest;
                pair.recordDigest = p.record->recordDigest;
            }
            break;
        }
        next.pairs.append(pair);
    }
    for (NewRecordPlan& p : m_newRecords) {
        SyncPair pair;
        pair.slot = p.slot;
        const FolderCard* old = p.matchedCard >= 0 ? &m_cards[p.matchedCard] : nullptr;
        const QByteArray uid = old ? old->card->uid : p.uid;
        const QString name = old ? old->file.name : p.file;
        if (!writeCard(name, uid, p.record.record, p.record.comment, old, pair))
            return false;
        pair.slotDigest = p.record.slotDigest;
        pair.recordDigest = p.record.recordDigest;
        next.pairs.append(pair);
    }
    for (int k = 0; k < m_newCards.size(); ++k) {
        const FolderCard& card = m_cards[m_newCards[k].card];
        SyncPair pair;
        pair.slot = firstNew + k;
        pair.uid = card.card->uid;
        pair.file = card.file.name;
        pair.size = card.file.size;
        pair.modified = card.file.modified;
        pair.cardDigest = card.card->digest;
        if (auto now = recordAt(pair.slot)) {
            pair.slotDigest = now->slotDigest;
            pair.recordDigest = now->recordDigest;
        }
        next.pairs.append(pair);
    }
    if (auto synced = SyncCardFolder(m_folder); !synced)
        return fail(synced.error());
    return true;
}

int Sync::run(const SyncState& state, bool stateExists, const SyncOptions& options) {
    if (!readRegister() || !readFolder(state))
        return Failed;
    planPairs(state);
    if (anotherRegister(state, options.allChanged))
        return Failed;
    planNew();
    if (tooManyDeletions(options.manyDeletions))
        return Failed;
    report();
    if (m_dryRun) {
        const Tally t = tally();
        m_console.print(Msg::SyncSummary(t.added, t.changed, t.deleted, t.cardsAdded,
                                         t.cardsChanged, t.cardsDeleted));
        m_console.print(Msg::SyncNothingWritten());
        return Done;
    }
    const Tally t = tally();
    SyncState next;
    if (!apply(next))
        return Failed;
    // A sync with nothing to do leaves the folder as it was, its state too.
    if (m_written || next.pairs != state.pairs || !stateExists) {
        if (auto written = WriteSyncState(m_folder, next); !written) {
            fail(written.error());
            return Failed;
        }
    }
    m_console.print(Msg::SyncSummary(t.added, t.changed, t.deleted, t.cardsAdded, t.cardsChanged,
                                     t.cardsDeleted));
    return Done;
}

} // namespace

int SyncCommand(const Console& console, const QString& folder, const QString& dataPath,
                const SyncOptions& options) {
    if (!QFileInfo(folder).isDir()) {
        console.message(Msg::NotAFolder(folder));
        return Failed;
    }
    bool stateExists = false;
    auto read = ReadSyncState(folder, &stateExists);
    if (const auto* error = std::get_if<FileError>(&read)) {
        console.message(Msg::StateUnusable(Msg::Failure(*error)));
        return Failed;
    }
    // Held for the whole sync: while the window has the register, a sync
    // would write under it.
    auto reg = options.dryRun ? Register::OpenForReading(dataPath)
                              : Register::OpenForWriting(dataPath, !stateExists);
    if (!reg) {
        if (reg.error().fault == FileFault::Locked) {
            console.message(Msg::SyncRegisterOpen(dataPath));
            return RegisterBusy;
        }
        console.message(Msg::Failure(reg.error()));
        return Failed;
    }
    Sync sync(console, folder, *reg, options.dryRun);
    return sync.run(std::get<SyncState>(read), stateExists, options);
}
