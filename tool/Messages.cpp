#include "Messages.h"

#include <QHash>

namespace {

// The register's own reasons, which it gives in English.
QString SwedishReason(const QString& reason) {
    static const QHash<QString, QString> swedish = {
        {QStringLiteral("The register is already open in another program."),
         QStringLiteral("Registret är redan öppet i ett annat program (fönstret eller adress). "
                        "Stäng det och försök igen.")},
        {QStringLiteral("The register is already open in another window of this program."),
         QStringLiteral("Registret är redan öppet i ett annat program (fönstret eller adress). "
                        "Stäng det och försök igen.")},
        {QStringLiteral("The file belongs to a register that is already open, in this window or "
                        "another."),
         QStringLiteral("Filen hör till ett register som redan är öppet i ett annat program.")},
        {QStringLiteral("This is a pipe, not an ordinary file; a register can only be kept in "
                        "ordinary files."),
         QStringLiteral("Det här är ett rör, inte en vanlig fil; ett register kan bara finnas i "
                        "vanliga filer.")},
        {QStringLiteral("This is a device, not an ordinary file; a register can only be kept in "
                        "ordinary files."),
         QStringLiteral("Det här är en enhet, inte en vanlig fil; ett register kan bara finnas i "
                        "vanliga filer.")},
        {QStringLiteral("This is not an ordinary file; a register can only be kept in ordinary "
                        "files."),
         QStringLiteral("Det här är inte en vanlig fil; ett register kan bara finnas i vanliga "
                        "filer.")},
        {QStringLiteral("The register holds more than 32767 records, more than the list can "
                        "show."),
         QStringLiteral("Registret har fler än 32767 poster, fler än listan kan visa.")},
        {QStringLiteral("No such slot in the data file."),
         QStringLiteral("Datafilen har ingen sådan plats.")},
        {QStringLiteral("The record is not deleted."), QStringLiteral("Posten är inte borttagen.")},
        {QStringLiteral("The comment lies outside the comments file."),
         QStringLiteral("Anteckningen ligger utanför anteckningsfilen.")},
        {QStringLiteral("The comments file has reached its largest size."),
         QStringLiteral("Anteckningsfilen har nått sin största storlek.")},
        {QStringLiteral("The data file cannot also be its comments file."),
         QStringLiteral("Datafilen kan inte också vara sin egen anteckningsfil.")},
        {QStringLiteral("The data file is too large to be a register."),
         QStringLiteral("Datafilen är för stor för att vara ett register.")},
        {QStringLiteral("The path is too short for a register."),
         QStringLiteral("Sökvägen är för kort för ett register.")},
        {QStringLiteral("Invalid slot range."), QStringLiteral("Ogiltiga platser.")},
        {QStringLiteral("Invalid comment position."),
         QStringLiteral("Ogiltig position för anteckningen.")},
    };
    return swedish.value(reason, reason);
}

QString People(qint64 count) {
    return count == 1 ? QStringLiteral("1 person") : QStringLiteral("%1 personer").arg(count);
}

} // namespace

namespace Msg {

QString Failure(const FileError& error) {
    return QStringLiteral("adress: %1: %2").arg(error.path, SwedishReason(error.reason));
}
QString StandardOutput() {
    return QStringLiteral("standard ut");
}

QString OverallUsage() {
    return QStringLiteral("Användning: adress KOMMANDO [flaggor] [DATAFIL]\n"
                          "Utan DATAFIL används Adress.dat bredvid programmet, som i fönstret.\n\n"
                          "Kommandon:");
}
QString OverallFooter() {
    return QStringLiteral("\n\"adress KOMMANDO --help\" visar flaggorna för ett kommando.\n"
                          "Slutstatus: 0 klart, 1 fel, 2 felaktig användning.");
}
QString UnknownCommand(const QString& name) {
    return QStringLiteral("adress: okänt kommando \"%1\". \"adress --help\" visar kommandona.")
        .arg(name);
}
QString HelpHint(const QString& command) {
    return QStringLiteral("\"adress %1 --help\" visar hur kommandot används.").arg(command);
}
QString WrongArguments(const QString& usage) {
    return QStringLiteral("adress: fel antal argument.\n") + usage;
}
QString BadFormat(const QString& value, const QString& allowed) {
    return QStringLiteral("adress: okänt format \"%1\" (välj bland %2).").arg(value, allowed);
}
QString FormatNeeded() {
    return QStringLiteral("adress: ange formatet med --format vcard eller --format csv.");
}
QString NewRegisterNeeded() {
    return QStringLiteral("adress: ange det nya registrets datafil med -o NYDATAFIL.");
}
QString BadSlot(const QString& text) {
    return QStringLiteral("adress: \"%1\" är inget platsnummer (1 eller högre).").arg(text);
}
QString OptionHelp() {
    return QStringLiteral("Visar den här hjälpen.");
}
QString OptionListFormat() {
    return QStringLiteral("Utdata som plain (en rad per post), tsv eller json.");
}
QString OptionExchangeFormat() {
    return QStringLiteral("Filformatet: vcard (vCard 4.0) eller csv.");
}
QString OptionDeleted() {
    return QStringLiteral("Listar de borttagna posterna med sina platsnummer.");
}
QString OptionDryRun() {
    return QStringLiteral("Visar vad som skulle ändras men skriver ingenting.");
}
QString OptionOutput() {
    return QStringLiteral("Skriver till FIL i stället för till standard ut.");
}
QString OptionNewRegister() {
    return QStringLiteral("Det nya registrets datafil (anteckningsfilen hamnar bredvid).");
}
QString ArgumentDataFile() {
    return QStringLiteral("Registrets datafil; utan den Adress.dat bredvid programmet.");
}
QString SummaryList() {
    return QStringLiteral("listar posterna i fönstrets ordning");
}
QString SummaryShow() {
    return QStringLiteral("visar posten på plats SLOT med alla fält och anteckningen");
}
QString SummarySearch() {
    return QStringLiteral("listar posterna vars \"efternamn, förnamn\" börjar med TEXT");
}
QString SummaryExport() {
    return QStringLiteral("skriver alla poster som vCard eller CSV");
}
QString SummaryImport() {
    return QStringLiteral("lägger till personerna i FIL (vCard eller CSV) som nya poster");
}
QString SummaryUndelete() {
    return QStringLiteral("gör den borttagna posten på plats SLOT levande igen");
}
QString SummaryCheck() {
    return QStringLiteral("granskar registret och rapporterar fel; skriver ingenting");
}
QString SummaryCompact() {
    return QStringLiteral("skriver ett nytt register utan de anteckningar ingen post pekar på");
}

QString LabelEfterNamn() {
    return QStringLiteral("EfterNamn");
}
QString LabelFörNamn() {
    return QStringLiteral("FörNamn");
}
QString LabelAdress() {
    return QStringLiteral("Adress");
}
QString LabelPostNr() {
    return QStringLiteral("PostNummer");
}
QString LabelOrt() {
    return QStringLiteral("Ort");
}
QString LabelTel() {
    return QStringLiteral("Telefon");
}
QString LabelEmail() {
    return QStringLiteral("EMail");
}
QString LabelComment() {
    return QStringLiteral("Anteckningar");
}

QString NothingFound(const QString& text) {
    return QStringLiteral("adress: ingen post börjar med \"%1\".").arg(text);
}
QString NoSuchSlot(const QString& dataPath, qint32 slot, qint32 count) {
    return QStringLiteral("adress: %1: plats %2 finns inte; registret har %3 platser.")
        .arg(dataPath, QString::number(slot), QString::number(count));
}
QString ShowHeading(qint32 slot, bool deleted) {
    return deleted ? QStringLiteral("Plats %1 (borttagen)").arg(slot)
                   : QStringLiteral("Plats %1").arg(slot);
}
QString CommentUnreadable(qint32 slot, const FileError& error) {
    return QStringLiteral("adress: plats %1: anteckningen kunde inte läsas: %2: %3")
        .arg(slot)
        .arg(error.path, SwedishReason(error.reason));
}

QString ControlsLeftOut(qint32 slot) {
    return QStringLiteral("adress: plats %1: styrtecken som vCard inte kan bära utelämnades.")
        .arg(slot);
}
QString Exported(qint32 count, const QString& path) {
    return QStringLiteral("%1 exporterades till %2.").arg(People(count), path);
}

QString NotUtf8(const QString& path) {
    return QStringLiteral("adress: %1: filen är inte UTF-8.").arg(path);
}
QString ReadFaultAt(const QString& path, int line, const QString& what) {
    return QStringLiteral("adress: %1, rad %2: %3 Ingenting importerades.")
        .arg(path, QString::number(line), what);
}
QString CsvQuoteNotClosed() {
    return QStringLiteral("ett citattecken stängs aldrig.");
}
QString CsvQuoteInUnquoted() {
    return QStringLiteral("citattecken mitt i ett fält utan citattecken.");
}
QString CsvLoneCarriageReturn() {
    return QStringLiteral("vagnretur (CR) utan radmatning utanför citattecken.");
}
QString CsvTextAfterQuote() {
    return QStringLiteral("text efter ett avslutande citattecken.");
}
QString CsvColumnTwice(const QString& name) {
    return QStringLiteral("kolumnen %1 finns två gånger.").arg(name);
}
QString CsvNoKnownColumn(const QStringList& known) {
    return QStringLiteral("rubrikraden har ingen känd kolumn (%1).")
        .arg(known.join(QStringLiteral(", ")));
}
QString CsvFieldCount(int count, int expected) {
    return QStringLiteral("%1 fält, men rubrikraden har %2.").arg(count).arg(expected);
}
QString VCardBadName() {
    return QStringLiteral("raden har inget giltigt egenskapsnamn.");
}
QString VCardNoColon() {
    return QStringLiteral("raden saknar kolon.");
}
QString VCardControlCharacter() {
    return QStringLiteral("ett styrtecken i värdet.");
}
QString VCardUnexpectedBegin() {
    return QStringLiteral("BEGIN utan att föregående kort avslutats, eller inte BEGIN:VCARD.");
}
QString VCardUnexpectedEnd() {
    return QStringLiteral("END som inte avslutar ett vCard.");
}
QString VCardOutsideCard() {
    return QStringLiteral("raden står utanför BEGIN:VCARD ... END:VCARD.");
}
QString VCardNoVersion() {
    return QStringLiteral("kortet saknar VERSION.");
}
QString VCardNotEnded() {
    return QStringLiteral("kortet avslutas aldrig med END:VCARD.");
}
QString VCardUnsupportedVersion(const QString& version) {
    return QStringLiteral("vCard version %1 stöds inte (bara 3.0 och 4.0).").arg(version);
}
QString NoteNamePartsLeftOut() {
    return QStringLiteral("titel eller suffix i N utelämnades");
}
QString NoteAddressPartsLeftOut() {
    return QStringLiteral("box, c/o, region eller land i ADR utelämnades");
}
QString NoteFirstOfSeveral(const QString& property, int count) {
    return QStringLiteral("%1 rader %2: den första togs").arg(count).arg(property);
}
QString NoteNameFromFn() {
    return QStringLiteral("ingen N: hela FN blev EfterNamn");
}
QString NotePropertiesLeftOut(const QStringList& names) {
    return QStringLiteral("utelämnade egenskaper: %1").arg(names.join(QStringLiteral(", ")));
}
QString NoteColumnsLeftOut(const QStringList& names) {
    return QStringLiteral("utelämnade kolumner (i hela filen): %1")
        .arg(names.join(QStringLiteral(", ")));
}

QString ChangeReplaced(const QString& field, int count) {
    return QStringLiteral("%1: %2 tecken utanför teckentabellen blev \"?\"").arg(field).arg(count);
}
QString ChangeCut(const QString& field, int width, const QString& kept) {
    return QStringLiteral("%1: kortades till %2 tecken: \"%3\"").arg(field).arg(width).arg(kept);
}
QString SkippedPerson(int line) {
    return QStringLiteral("Rad %1: hoppades över: inga uppgifter att spara").arg(line);
}
QString PersonHeading(int line, const QString& listText) {
    return QStringLiteral("Rad %1: %2").arg(line).arg(listText);
}
QString PastSlotLimit(qint32 count, qint32 slotTotal, qint32 limit) {
    return QStringLiteral("adress: %1 får inte plats: registret har %2 platser och poster sparas "
                          "bara på plats 1 till %3. Ingenting importerades.")
        .arg(People(count))
        .arg(slotTotal)
        .arg(limit);
}
QString DryRunSummary(qint32 count, int changed, int skipped) {
    return QStringLiteral("%1 skulle importeras, %2 med ändringar, %3 överhoppade. "
                          "Ingenting skrevs (--dry-run).")
        .arg(People(count))
        .arg(changed)
        .arg(skipped);
}
QString ImportSummary(qint32 count, qint32 firstSlot, qint32 lastSlot, int changed, int skipped) {
    if (count == 0)
        return QStringLiteral("Ingen person importerades, %1 överhoppade.").arg(skipped);
    return QStringLiteral("%1 importerades (plats %2-%3), %4 med ändringar, %5 överhoppade.")
        .arg(People(count))
        .arg(firstSlot)
        .arg(lastSlot)
        .arg(changed)
        .arg(skipped);
}
QString ImportStopped(qint32 done, qint32 count) {
    return QStringLiteral("adress: importen avbröts: %1 av %2 sparades.")
        .arg(People(done))
        .arg(count);
}

QString NotDeleted(qint32 slot, const QString& listText) {
    return QStringLiteral("adress: plats %1 (%2) är inte borttagen.").arg(slot).arg(listText);
}
QString ListFull(qint32 limit) {
    return QStringLiteral("adress: registret har redan %1 levande poster, så många listan kan "
                          "visa. Ingenting ändrades.")
        .arg(limit);
}
QString Undeleted(qint32 slot, const QString& listText) {
    return QStringLiteral("Plats %1 (%2) är levande igen.").arg(slot).arg(listText);
}

QString CheckNoCommentsFile(const QString& path) {
    return QStringLiteral("Anteckningsfilen %1 finns inte.").arg(path);
}
QString CheckShortSlot(qint64 length, qint64 rest, bool counted) {
    return QStringLiteral("Fel: datafilen är %1 byte, inte en jämn multipel av 200: sista platsen "
                          "har bara %2 byte (%3).")
        .arg(length)
        .arg(rest)
        .arg(counted ? QStringLiteral("räknas som en plats, resten läses som nollor")
                     : QStringLiteral("räknas inte som en plats"));
}
QString CheckDeletedValue(qint32 slot, qint16 value) {
    return QStringLiteral("Fel: plats %1: Deleted är %2 (bara 0 och -1 skrivs; posten räknas som "
                          "levande).")
        .arg(slot)
        .arg(value);
}
QString CheckCommentOutside(qint32 slot, bool deleted, qint32 position, qint32 length,
                            qint64 commentsLength) {
    return QStringLiteral("Fel: plats %1%2: anteckningen (position %3, längd %4) ligger utanför "
                          "anteckningsfilen (%5 byte).")
        .arg(slot)
        .arg(deleted ? QStringLiteral(" (borttagen)") : QString())
        .arg(position)
        .arg(length)
        .arg(commentsLength);
}
QString CheckUndefinedInFields(qint32 slot, const QStringList& fields) {
    return QStringLiteral("Fel: plats %1: byte som teckentabellen inte definierar i %2.")
        .arg(slot)
        .arg(fields.join(QStringLiteral(", ")));
}
QString CheckUndefinedInComment(qint32 slot) {
    return QStringLiteral("Fel: plats %1: byte som teckentabellen inte definierar i anteckningen.")
        .arg(slot);
}
QString CheckTooManyLive(qint32 live, qint32 limit) {
    return QStringLiteral("Fel: %1 levande poster, fler än de %2 listan kan visa: fönstret kan "
                          "inte öppna registret.")
        .arg(live)
        .arg(limit);
}
QString CheckSummary(qint32 slotTotal, qint32 live, qint32 deleted, qint64 commentsLength,
                     int faults) {
    const QString counts =
        QStringLiteral("%1 platser: %2 levande, %3 borttagna; anteckningsfilen %4 byte.")
            .arg(slotTotal)
            .arg(live)
            .arg(deleted)
            .arg(commentsLength);
    if (faults == 0)
        return counts + QStringLiteral(" Inga fel.");
    return counts + QStringLiteral(" %1 fel.").arg(faults);
}

QString AlreadyExists(const QString& path) {
    return QStringLiteral("adress: %1 finns redan; välj ett namn som inte används.").arg(path);
}
QString CompactShortSlot(qint64 length, qint64 newLength) {
    return QStringLiteral("adress: datafilen är %1 byte, inte en jämn multipel av 200; den nya är "
                          "%2 byte, sista platsen utfylld med nollor eller utelämnad som "
                          "fönstret räknar.")
        .arg(length)
        .arg(newLength);
}
QString CommentNotCopied(qint32 slot, const FileError& error) {
    return QStringLiteral("adress: plats %1: anteckningen kopierades inte (%2: %3); posten får "
                          "ingen anteckning.")
        .arg(slot)
        .arg(error.path, SwedishReason(error.reason));
}
QString CommentsTooLarge() {
    return QStringLiteral("The comments file has reached its largest size.");
}
QString Compacted(const QString& dataPath, qint32 slotTotal, const QString& commentPath,
                  qint64 commentsLength, qint64 before) {
    return QStringLiteral("Nytt register: %1 (%2 platser) och %3 (%4 byte, förut %5 byte).")
        .arg(dataPath, QString::number(slotTotal), commentPath, QString::number(commentsLength),
             QString::number(before));
}

} // namespace Msg
