<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv_SE">
<context>
    <name>Register</name>
    <message>
        <source>The register is already open in another window of this program.</source>
        <translation>Registret är redan öppet i ett annat fönster av Adress Register. Använd det fönstret, eller stäng det och försök igen.</translation>
    </message>
    <message>
        <source>Could not lock the file (error %1).</source>
        <translation>Filen kunde inte låsas (fel %1). Stäng andra program som använder registret och försök igen.</translation>
    </message>
    <message>
        <source>The register holds more than %1 records, more than the list can show.</source>
        <translation>Registret innehåller fler än %1 poster, fler än listan kan visa. Dela upp det i flera register.</translation>
    </message>
    <message>
        <source>The file has been deleted, moved or replaced since the register was opened.</source>
        <translation>Filen har tagits bort, flyttats eller ersatts sedan registret öppnades.</translation>
    </message>
    <message>
        <source>The file belongs to a register that is already open, in this window or another.</source>
        <translation>Filen hör till ett register som redan är öppet, i det här fönstret eller ett annat. Använd det fönstret, eller välj en annan fil.</translation>
    </message>
    <message>
        <source>This is not an ordinary file; a register can only be kept in ordinary files.</source>
        <translation>Detta är ingen vanlig fil; ett register kan bara sparas i vanliga filer. Välj en vanlig fil.</translation>
    </message>
    <message>
        <source>This is a pipe, not an ordinary file; a register can only be kept in ordinary files.</source>
        <translation>Detta är en rörledning (pipe), ingen vanlig fil; ett register kan bara sparas i vanliga filer. Välj en vanlig fil.</translation>
    </message>
    <message>
        <source>This is a device, not an ordinary file; a register can only be kept in ordinary files.</source>
        <translation>Detta är en enhet, ingen vanlig fil; ett register kan bara sparas i vanliga filer. Välj en vanlig fil.</translation>
    </message>
    <message>
        <source>This is a socket, not an ordinary file; a register can only be kept in ordinary files.</source>
        <translation>Detta är en socket, ingen vanlig fil; ett register kan bara sparas i vanliga filer. Välj en vanlig fil.</translation>
    </message>
    <message>
        <source>The comments file is full: it has reached the largest size a comments file can have (2 GB), and the comment does not fit.</source>
        <translation>Anteckningsfilen är full: den har nått den största storlek en anteckningsfil kan ha (2 GB), och anteckningen får inte plats.</translation>
    </message>
    <message>
        <source>The copy was not complete.</source>
        <translation>Kopian blev inte fullständig. Kontrollera att det finns plats på disken och försök igen.</translation>
    </message>
    <message>
        <source>The comment lies outside the comments file.</source>
        <translation>Anteckningen ligger utanför anteckningsfilen.</translation>
    </message>
    <message>
        <source>The name is too short for a register.</source>
        <translation>Namnet är för kort för ett register. Välj ett längre namn.</translation>
    </message>
    <message>
        <source>No file name was given.</source>
        <translation>Inget filnamn angavs. Ange ett namn på kopian.</translation>
    </message>
    <message>
        <source>The copy cannot replace a file of the open register.</source>
        <translation>Kopian kan inte ersätta en fil i det öppna registret. Välj ett annat namn på kopian.</translation>
    </message>
    <message>
        <source>The copy&apos;s comments file would replace a file of the open register. Choose another name for the copy.</source>
        <translation>Kopians anteckningsfil skulle ersätta en fil i det öppna registret. Välj ett annat namn på kopian.</translation>
    </message>
    <message>
        <source>The copy&apos;s data file would also be its comments file. Choose a name with another extension.</source>
        <translation>Kopians datafil skulle också bli dess anteckningsfil. Välj ett namn med ett annat filtillägg.</translation>
    </message>
    <message>
        <source>The data file cannot also be its comments file.</source>
        <translation>Datafilen kan inte samtidigt vara registrets anteckningsfil. Välj ett namn med ett annat filtillägg.</translation>
    </message>
    <message>
        <source>The data file is too large to be a register.</source>
        <translation>Datafilen är för stor för att vara ett register.</translation>
    </message>
    <message>
        <source>Invalid slot range.</source>
        <translation>Ogiltigt intervall av poster.</translation>
    </message>
    <message>
        <source>No such slot in the data file.</source>
        <translation>Datafilen har ingen sådan post.</translation>
    </message>
    <message>
        <source>The record is not deleted.</source>
        <translation>Posten är inte borttagen.</translation>
    </message>
    <message>
        <source>The comments file has reached its largest size.</source>
        <translation>Anteckningsfilen har nått sin största storlek.</translation>
    </message>
    <message>
        <source>Invalid comment position.</source>
        <translation>Ogiltig position för anteckningen.</translation>
    </message>
    <message>
        <source>A comments file of this name exists without the data file it would belong to, and may be another register&apos;s. Choose another name for the copy, or move that file away first.</source>
        <translation>Det finns redan en anteckningsfil med det här namnet men ingen datafil som den hör till, och den kan tillhöra ett annat register. Välj ett annat namn på kopian, eller flytta först undan den filen.</translation>
    </message>
</context>
<context>
    <name>adress</name>
    <message>
        <source>standard output</source>
        <translation>standard ut</translation>
    </message>
    <message>
        <source>Usage: adress COMMAND [options] [DATAFILE]
Without DATAFILE, Adress.dat beside the program is used, as in the window.

Commands:</source>
        <translation>Användning: adress KOMMANDO [flaggor] [DATAFIL]
Utan DATAFIL används Adress.dat bredvid programmet, som i fönstret.

Kommandon:</translation>
    </message>
    <message>
        <source>
&quot;adress COMMAND --help&quot; shows the options of a command.
Exit status: 0 done, 1 failure, 2 wrong usage.</source>
        <translation>
&quot;adress KOMMANDO --help&quot; visar flaggorna för ett kommando.
Slutstatus: 0 klart, 1 fel, 2 felaktig användning.</translation>
    </message>
    <message>
        <source>adress: unknown command &quot;%1&quot;. &quot;adress --help&quot; shows the commands.</source>
        <translation>adress: okänt kommando &quot;%1&quot;. &quot;adress --help&quot; visar kommandona.</translation>
    </message>
    <message>
        <source>&quot;adress %1 --help&quot; shows how the command is used.</source>
        <translation>&quot;adress %1 --help&quot; visar hur kommandot används.</translation>
    </message>
    <message>
        <source>adress: wrong number of arguments.
</source>
        <translation>adress: fel antal argument.
</translation>
    </message>
    <message>
        <source>adress: unknown format &quot;%1&quot; (choose from %2).</source>
        <translation>adress: okänt format &quot;%1&quot; (välj bland %2).</translation>
    </message>
    <message>
        <source>adress: give the format with --format vcard or --format csv.</source>
        <translation>adress: ange formatet med --format vcard eller --format csv.</translation>
    </message>
    <message>
        <source>adress: give the new register&apos;s data file with -o NEWDATAFILE.</source>
        <translation>adress: ange det nya registrets datafil med -o NYDATAFIL.</translation>
    </message>
    <message>
        <source>adress: &quot;%1&quot; is not a slot number (1 or higher).</source>
        <translation>adress: &quot;%1&quot; är inget platsnummer (1 eller högre).</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Visar den här hjälpen.</translation>
    </message>
    <message>
        <source>Output as plain (one line per record), tsv or json.</source>
        <translation>Utdata som plain (en rad per post), tsv eller json.</translation>
    </message>
    <message>
        <source>The file format: vcard (vCard 4.0) or csv.</source>
        <translation>Filformatet: vcard (vCard 4.0) eller csv.</translation>
    </message>
    <message>
        <source>Lists the deleted records with their slot numbers.</source>
        <translation>Listar de borttagna posterna med sina platsnummer.</translation>
    </message>
    <message>
        <source>Shows what would change but writes nothing.</source>
        <translation>Visar vad som skulle ändras men skriver ingenting.</translation>
    </message>
    <message>
        <source>Writes to FILE instead of standard output.</source>
        <translation>Skriver till FIL i stället för till standard ut.</translation>
    </message>
    <message>
        <source>The new register&apos;s data file (the comments file goes beside it).</source>
        <translation>Det nya registrets datafil (anteckningsfilen hamnar bredvid).</translation>
    </message>
    <message>
        <source>The register&apos;s data file; without it, Adress.dat beside the program.</source>
        <translation>Registrets datafil; utan den Adress.dat bredvid programmet.</translation>
    </message>
    <message>
        <source>lists the records in the window&apos;s order</source>
        <translation>listar posterna i fönstrets ordning</translation>
    </message>
    <message>
        <source>shows the record in slot SLOT with all fields and its comment</source>
        <translation>visar posten på plats SLOT med alla fält och anteckningen</translation>
    </message>
    <message>
        <source>lists the records whose &quot;surname, first name&quot; begins with TEXT</source>
        <translation>listar posterna vars &quot;efternamn, förnamn&quot; börjar med TEXT</translation>
    </message>
    <message>
        <source>writes every record as vCard or CSV</source>
        <translation>skriver alla poster som vCard eller CSV</translation>
    </message>
    <message>
        <source>adds the people in FILE (vCard or CSV) as new records</source>
        <translation>lägger till personerna i FIL (vCard eller CSV) som nya poster</translation>
    </message>
    <message>
        <source>makes the deleted record in slot SLOT live again</source>
        <translation>gör den borttagna posten på plats SLOT levande igen</translation>
    </message>
    <message>
        <source>checks the register and reports faults; writes nothing</source>
        <translation>granskar registret och rapporterar fel; skriver ingenting</translation>
    </message>
    <message>
        <source>writes a new register without the comments no record points at</source>
        <translation>skriver ett nytt register utan de anteckningar ingen post pekar på</translation>
    </message>
    <message>
        <source>adress: no record begins with &quot;%1&quot;.</source>
        <translation>adress: ingen post börjar med &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>adress: %1: there is no slot %2; the register has %3 slots.</source>
        <translation>adress: %1: plats %2 finns inte; registret har %3 platser.</translation>
    </message>
    <message>
        <source>Slot %1 (deleted)</source>
        <translation>Plats %1 (borttagen)</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Plats %1</translation>
    </message>
    <message>
        <source>adress: slot %1: the comment could not be read: %2: %3</source>
        <translation>adress: plats %1: anteckningen kunde inte läsas: %2: %3</translation>
    </message>
    <message>
        <source>adress: slot %1: control characters that vCard cannot carry were left out.</source>
        <translation>adress: plats %1: styrtecken som vCard inte kan bära utelämnades.</translation>
    </message>
    <message>
        <source>%1 exported to %2.</source>
        <translation>%1 exporterades till %2.</translation>
    </message>
    <message>
        <source>adress: %1: the file is not UTF-8.</source>
        <translation>adress: %1: filen är inte UTF-8.</translation>
    </message>
    <message>
        <source>adress: %1, line %2: %3 Nothing was imported.</source>
        <translation>adress: %1, rad %2: %3 Ingenting importerades.</translation>
    </message>
    <message>
        <source>a quotation mark is never closed.</source>
        <translation>ett citattecken stängs aldrig.</translation>
    </message>
    <message>
        <source>a quotation mark inside an unquoted field.</source>
        <translation>citattecken mitt i ett fält utan citattecken.</translation>
    </message>
    <message>
        <source>a carriage return (CR) without a line feed outside quotation marks.</source>
        <translation>vagnretur (CR) utan radmatning utanför citattecken.</translation>
    </message>
    <message>
        <source>text after a closing quotation mark.</source>
        <translation>text efter ett avslutande citattecken.</translation>
    </message>
    <message>
        <source>the column %1 appears twice.</source>
        <translation>kolumnen %1 finns två gånger.</translation>
    </message>
    <message>
        <source>the header row has no known column (%1).</source>
        <translation>rubrikraden har ingen känd kolumn (%1).</translation>
    </message>
    <message>
        <source>%1 fields, but the header row has %2.</source>
        <translation>%1 fält, men rubrikraden har %2.</translation>
    </message>
    <message>
        <source>the line has no valid property name.</source>
        <translation>raden har inget giltigt egenskapsnamn.</translation>
    </message>
    <message>
        <source>the line has no colon.</source>
        <translation>raden saknar kolon.</translation>
    </message>
    <message>
        <source>a control character in the value.</source>
        <translation>ett styrtecken i värdet.</translation>
    </message>
    <message>
        <source>BEGIN before the previous card ended, or not BEGIN:VCARD.</source>
        <translation>BEGIN utan att föregående kort avslutats, eller inte BEGIN:VCARD.</translation>
    </message>
    <message>
        <source>END that does not end a vCard.</source>
        <translation>END som inte avslutar ett vCard.</translation>
    </message>
    <message>
        <source>the line stands outside BEGIN:VCARD ... END:VCARD.</source>
        <translation>raden står utanför BEGIN:VCARD ... END:VCARD.</translation>
    </message>
    <message>
        <source>the card has no VERSION.</source>
        <translation>kortet saknar VERSION.</translation>
    </message>
    <message>
        <source>the card never ends with END:VCARD.</source>
        <translation>kortet avslutas aldrig med END:VCARD.</translation>
    </message>
    <message>
        <source>vCard version %1 is not supported (only 3.0 and 4.0).</source>
        <translation>vCard version %1 stöds inte (bara 3.0 och 4.0).</translation>
    </message>
    <message>
        <source>title or suffix in N left out</source>
        <translation>titel eller suffix i N utelämnades</translation>
    </message>
    <message>
        <source>box, c/o, region or country in ADR left out</source>
        <translation>box, c/o, region eller land i ADR utelämnades</translation>
    </message>
    <message>
        <source>%1 lines %2: the first was taken</source>
        <translation>%1 rader %2: den första togs</translation>
    </message>
    <message>
        <source>no N: the whole FN became EfterNamn</source>
        <translation>ingen N: hela FN blev EfterNamn</translation>
    </message>
    <message>
        <source>properties left out: %1</source>
        <translation>utelämnade egenskaper: %1</translation>
    </message>
    <message>
        <source>columns left out (in the whole file): %1</source>
        <translation>utelämnade kolumner (i hela filen): %1</translation>
    </message>
    <message>
        <source>%1: %2 characters outside the code page became &quot;?&quot;</source>
        <translation>%1: %2 tecken utanför teckentabellen blev &quot;?&quot;</translation>
    </message>
    <message>
        <source>%1: cut to %2 characters: &quot;%3&quot;</source>
        <translation>%1: kortades till %2 tecken: &quot;%3&quot;</translation>
    </message>
    <message>
        <source>Line %1: skipped: nothing to save</source>
        <translation>Rad %1: hoppades över: inga uppgifter att spara</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Rad %1: %2</translation>
    </message>
    <message>
        <source>adress: %1 do not fit: the register has %2 slots and records are saved only in slots 1 to %3. Nothing was imported.</source>
        <translation>adress: %1 får inte plats: registret har %2 platser och poster sparas bara på plats 1 till %3. Ingenting importerades.</translation>
    </message>
    <message>
        <source>%1 would be imported, %2 with changes, %3 skipped. Nothing was written (--dry-run).</source>
        <translation>%1 skulle importeras, %2 med ändringar, %3 överhoppade. Ingenting skrevs (--dry-run).</translation>
    </message>
    <message>
        <source>Nobody was imported, %1 skipped.</source>
        <translation>Ingen person importerades, %1 överhoppade.</translation>
    </message>
    <message>
        <source>%1 imported (slots %2-%3), %4 with changes, %5 skipped.</source>
        <translation>%1 importerades (plats %2-%3), %4 med ändringar, %5 överhoppade.</translation>
    </message>
    <message>
        <source>adress: the import stopped: %1 of %2 were saved.</source>
        <translation>adress: importen avbröts: %1 av %2 sparades.</translation>
    </message>
    <message>
        <source>adress: slot %1 (%2) is not deleted.</source>
        <translation>adress: plats %1 (%2) är inte borttagen.</translation>
    </message>
    <message>
        <source>adress: the register already has %1 live records, as many as the list can show. Nothing was changed.</source>
        <translation>adress: registret har redan %1 levande poster, så många listan kan visa. Ingenting ändrades.</translation>
    </message>
    <message>
        <source>Slot %1 (%2) is live again.</source>
        <translation>Plats %1 (%2) är levande igen.</translation>
    </message>
    <message>
        <source>The comments file %1 does not exist.</source>
        <translation>Anteckningsfilen %1 finns inte.</translation>
    </message>
    <message>
        <source>Fault: the data file is %1 bytes, not a whole multiple of 200: the last slot has only %2 bytes (%3).</source>
        <translation>Fel: datafilen är %1 byte, inte en jämn multipel av 200: sista platsen har bara %2 byte (%3).</translation>
    </message>
    <message>
        <source>counted as a slot, the rest read as zeros</source>
        <translation>räknas som en plats, resten läses som nollor</translation>
    </message>
    <message>
        <source>not counted as a slot</source>
        <translation>räknas inte som en plats</translation>
    </message>
    <message>
        <source>Fault: slot %1: Deleted is %2 (only 0 and -1 are written; the record counts as live).</source>
        <translation>Fel: plats %1: Deleted är %2 (bara 0 och -1 skrivs; posten räknas som levande).</translation>
    </message>
    <message>
        <source>Fault: slot %1%2: the comment (position %3, length %4) lies outside the comments file (%5 bytes).</source>
        <translation>Fel: plats %1%2: anteckningen (position %3, längd %4) ligger utanför anteckningsfilen (%5 byte).</translation>
    </message>
    <message>
        <source> (deleted)</source>
        <translation> (borttagen)</translation>
    </message>
    <message>
        <source>Fault: slot %1: bytes that the code page does not define in %2.</source>
        <translation>Fel: plats %1: byte som teckentabellen inte definierar i %2.</translation>
    </message>
    <message>
        <source>Fault: slot %1: bytes that the code page does not define in the comment.</source>
        <translation>Fel: plats %1: byte som teckentabellen inte definierar i anteckningen.</translation>
    </message>
    <message>
        <source>Fault: %1 live records, more than the %2 the list can show: the window cannot open the register.</source>
        <translation>Fel: %1 levande poster, fler än de %2 listan kan visa: fönstret kan inte öppna registret.</translation>
    </message>
    <message>
        <source>%1 slots: %2 live, %3 deleted; comments file %4 bytes.</source>
        <translation>%1 platser: %2 levande, %3 borttagna; anteckningsfilen %4 byte.</translation>
    </message>
    <message>
        <source> No faults.</source>
        <translation> Inga fel.</translation>
    </message>
    <message>
        <source> %1 faults.</source>
        <translation> %1 fel.</translation>
    </message>
    <message>
        <source>adress: %1 exists already; choose a name that is not in use.</source>
        <translation>adress: %1 finns redan; välj ett namn som inte används.</translation>
    </message>
    <message>
        <source>adress: the data file is %1 bytes, not a whole multiple of 200; the new one is %2 bytes, the last slot filled with zeros or left out as the window counts it.</source>
        <translation>adress: datafilen är %1 byte, inte en jämn multipel av 200; den nya är %2 byte, sista platsen utfylld med nollor eller utelämnad som fönstret räknar.</translation>
    </message>
    <message>
        <source>adress: slot %1: the comment was not copied (%2: %3); the record gets no comment.</source>
        <translation>adress: plats %1: anteckningen kopierades inte (%2: %3); posten får ingen anteckning.</translation>
    </message>
    <message>
        <source>The comments file has reached its largest size.</source>
        <translation>Anteckningsfilen har nått sin största storlek.</translation>
    </message>
    <message>
        <source>New register: %1 (%2 slots) and %3 (%4 bytes, before %5 bytes).</source>
        <translation>Nytt register: %1 (%2 platser) och %3 (%4 byte, förut %5 byte).</translation>
    </message>
    <message>
        <source>1 person</source>
        <translation>1 person</translation>
    </message>
    <message>
        <source>%1 people</source>
        <translation>%1 personer</translation>
    </message>
    <message>
        <source>adress: slot %1: the comment is %2 bytes long; its first %3 are shown, as in the window.</source>
        <translation>adress: plats %1: anteckningen är %2 byte lång; de första %3 visas, som i fönstret.</translation>
    </message>
    <message>
        <source>adress: %1: %2
Nothing was exported; a file of that name is as it was.</source>
        <translation>adress: %1: %2
Ingenting exporterades; en fil med det namnet är som den var.</translation>
    </message>
    <message>
        <source>adress: %1: %2
The export stopped there and is not complete.</source>
        <translation>adress: %1: %2
Exporten avbröts där och är inte fullständig.</translation>
    </message>
    <message>
        <source>adress: slot %1: the comment is %2 bytes long, more than the %3 an export carries; only its beginning was exported.</source>
        <translation>adress: plats %1: anteckningen är %2 byte lång, mer än de %3 som en export rymmer; bara dess början exporterades.</translation>
    </message>
    <message>
        <source>adress: %1 is the data file of the register being read; it is not replaced. Choose another output file.</source>
        <translation>adress: %1 är datafilen i registret som läses; den ersätts inte. Välj en annan utfil.</translation>
    </message>
    <message>
        <source>adress: %1 is the comments file of the register being read (%2); it is not written. Choose another output file.</source>
        <translation>adress: %1 är anteckningsfilen i registret som läses (%2); den skrivs inte. Välj en annan utfil.</translation>
    </message>
    <message>
        <source>adress: %1 is a file of a register that a window or another adress has open; it is not replaced. Choose another output file.</source>
        <translation>adress: %1 är en fil i ett register som ett fönster eller en annan adress har öppet; den ersätts inte. Välj en annan utfil.</translation>
    </message>
    <message>
        <source>adress: %1 is the data file of a register (its comments file is %2); it is not replaced. Choose another output file.</source>
        <translation>adress: %1 är datafilen i ett register (dess anteckningsfil är %2); den ersätts inte. Välj en annan utfil.</translation>
    </message>
    <message>
        <source>adress: %1 is the comments file of the register %2; it is not written. Choose another output file.</source>
        <translation>adress: %1 är anteckningsfilen i registret %2; den skrivs inte. Välj en annan utfil.</translation>
    </message>
    <message>
        <source>adress: %1: %2 Only an ordinary file is written.</source>
        <translation>adress: %1: %2 Bara en vanlig fil skrivs.</translation>
    </message>
    <message>
        <source>A file of this name was made meanwhile.</source>
        <translation>En fil med det här namnet skapades under tiden.</translation>
    </message>
    <message>
        <source>adress: %1 would be both the new data file and its comments file; choose a name with another extension.</source>
        <translation>adress: %1 skulle bli både den nya datafilen och dess anteckningsfil; välj ett namn med ett annat filnamnstillägg.</translation>
    </message>
    <message>
        <source>adress: %1: %2
The new register was not made; nothing was left in its place.</source>
        <translation>adress: %1: %2
Det nya registret skapades inte; ingenting lämnades kvar i dess ställe.</translation>
    </message>
    <message>
        <source>adress: %1 was left by a compact that was stopped before it was done; it was removed and the compact made again.</source>
        <translation>adress: %1 lämnades av en compact som avbröts innan den var klar; den togs bort och compact görs om.</translation>
    </message>
</context>
<context>
    <name>frmAdr</name>
    <message>
        <source>This record would be saved in slot %1, but records can only be saved in slots 1 to %2. Nothing was saved.</source>
        <translation>Posten skulle sparas på plats %1, men poster kan bara sparas på platserna 1 till %2. Ingenting sparades. Skapa ett nytt register med Arkiv, Ny för fler poster.</translation>
    </message>
    <message>
        <source>No register is open.</source>
        <translation>Inget register är öppet. Öppna ett register med Arkiv, Öppna.</translation>
    </message>
    <message>
        <source>The program keeps its register beside itself, in %1, and cannot write there. Install the program in a folder you can write to, such as one in your home folder, and start it from there.</source>
        <translation>Programmet har sitt register bredvid sig, i %1, och kan inte skriva där. Installera programmet i en mapp som du kan skriva i, till exempel en mapp i din hemkatalog, och starta det därifrån.</translation>
    </message>
    <message>
        <source>The path is too short for a register.</source>
        <translation>Sökvägen är för kort för ett register. Installera programmet i en annan mapp.</translation>
    </message>
    <message>
        <source>Nothing can be saved into files that are gone. Put them back where they were, or open the register again from where it is now.</source>
        <translation>Ingenting kan sparas i filer som inte längre finns. Lägg tillbaka dem där de var, eller öppna registret på nytt där det finns nu.</translation>
    </message>
    <message>
        <source>To make room, compact the register with the command-line tool, which writes a new register that keeps only the comments in use:

adress compact -o NEWNAME.DAT &quot;%1&quot;

Then open the new register.</source>
        <translation>Gör plats genom att packa registret med kommandoradsverktyget, som skriver ett nytt register med bara de anteckningar som används:

adress compact -o NYTTNAMN.DAT &quot;%1&quot;

Öppna sedan det nya registret.</translation>
    </message>
    <message>
        <source>The record was not saved; what you typed is still in the boxes.</source>
        <translation>Posten sparades inte; det du skrev finns kvar i rutorna.</translation>
    </message>
    <message>
        <source>The record was not deleted.</source>
        <translation>Posten togs inte bort.</translation>
    </message>
    <message>
        <source>The register was not copied; the files at the chosen name are as they were.</source>
        <translation>Registret kopierades inte; filerna med det valda namnet är som de var.</translation>
    </message>
    <message>
        <source>Type the beginning of a name, surname first, to find the person in the list.</source>
        <translation>Skriv början av ett namn, efternamnet först, för att hitta personen i listan.</translation>
    </message>
    <message>
        <source>List of people</source>
        <translation>Lista över personer</translation>
    </message>
    <message>
        <source>Surname, first name, in alphabetical order.</source>
        <translation>Efternamn, förnamn, i bokstavsordning.</translation>
    </message>
    <message>
        <source>The selected person</source>
        <translation>Vald person</translation>
    </message>
    <message>
        <source>The program&apos;s icon</source>
        <translation>Programmets ikon</translation>
    </message>
    <message>
        <source>[The comment is cut here: it is %1 characters long and only the first %2 are shown. It cannot be changed here; saving the record keeps the whole comment as it is.]</source>
        <translation>[Anteckningen är avkortad här: den är %1 tecken lång och bara de första %2 visas. Den kan inte ändras här; när posten sparas behålls hela anteckningen som den är.]</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Adress Register: a register of people, with their addresses, telephone numbers, e-mail and notes.
The register (Adress.dat and Adress.cmt) is kept in the folder that holds the program.</source>
        <translation>Adress Register: ett register över personer, med adresser, telefonnummer, e-post och anteckningar.
Registret (Adress.dat och Adress.cmt) finns i samma mapp som programmet.</translation>
    </message>
    <message>
        <source>Show this help and end.</source>
        <translation>Visa den här hjälpen och avsluta.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and end.</source>
        <translation>Visa programmets version och avsluta.</translation>
    </message>
    <message>
        <source>Unknown argument: %1</source>
        <translation>Okänt argument: %1</translation>
    </message>
</context>
</TS>
