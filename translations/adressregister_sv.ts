<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv_SE">
<context>
    <name>QtServices</name>
    <message>
        <source>Add</source>
        <translation>Lägg till</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
</context>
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
    <message>
        <source>Another program has the file open, and it cannot be replaced while it is. Close it there and try again.</source>
        <translation>Ett annat program har filen öppen, och den kan inte ersättas så länge. Stäng den där och försök igen.</translation>
    </message>
    <message>
        <source>The path is too short for a register.</source>
        <translation>Sökvägen är för kort för ett register.</translation>
    </message>
    <message>
        <source>This file seems to be a vCard file of contacts, not a register. Nothing was opened or changed. To add the people it holds to a register, import them:

adress import --format vcard &quot;%1&quot;</source>
        <translation>Filen verkar vara en vCard-fil med kontakter, inte ett register. Ingenting öppnades eller ändrades. Importera personerna i den till ett register:

adress import --format vcard &quot;%1&quot;</translation>
    </message>
    <message>
        <source>This file seems to be a CSV file (text in columns), not a register. Nothing was opened or changed. To add the people it holds to a register, import them:

adress import --format csv &quot;%1&quot;</source>
        <translation>Filen verkar vara en CSV-fil (text i kolumner), inte ett register. Ingenting öppnades eller ändrades. Importera personerna i den till ett register:

adress import --format csv &quot;%1&quot;</translation>
    </message>
    <message>
        <source>This file seems to be a text file, not a register. Nothing was opened or changed. If it holds people as vCard or CSV, import them:

adress import --format vcard &quot;%1&quot;
adress import --format csv &quot;%1&quot;</source>
        <translation>Filen verkar vara en textfil, inte ett register. Ingenting öppnades eller ändrades. Om den innehåller personer som vCard eller CSV, importera dem:

adress import --format vcard &quot;%1&quot;
adress import --format csv &quot;%1&quot;</translation>
    </message>
    <message>
        <source>This file is not a register this program wrote: none of its first records holds what every record this program writes holds. Nothing was opened or changed. If it is a damaged register, adress check &quot;%1&quot; shows what it holds.</source>
        <translation>Filen är inget register som det här programmet har skrivit: ingen av dess första poster innehåller det som varje post som programmet skriver innehåller. Ingenting öppnades eller ändrades. Om det är ett skadat register visar adress check &quot;%1&quot; vad det innehåller.</translation>
    </message>
    <message>
        <source>The copy&apos;s comments file would replace the comments of the register %1, whose people would then show the copy&apos;s comments. Choose another name for the copy.</source>
        <translation>Kopians anteckningsfil skulle ersätta anteckningarna i registret %1, vars personer då skulle visa kopians anteckningar. Välj ett annat namn på kopian.</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>Operation not permitted</source>
        <translation>Åtgärden är inte tillåten</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Ingen sådan fil eller katalog</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>In- eller utmatningsfel</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Enheten eller adressen finns inte</translation>
    </message>
    <message>
        <source>Bad file descriptor</source>
        <translation>Ogiltig filbeskrivare</translation>
    </message>
    <message>
        <source>Resource temporarily unavailable</source>
        <translation>Resursen är tillfälligt otillgänglig</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Minnet räcker inte</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Åtkomst nekad</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Enheten eller resursen är upptagen</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Filen finns redan</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <translation>Länk mellan olika enheter går inte</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>Enheten finns inte</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Inte en katalog</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Är en katalog</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Ogiltigt argument</translation>
    </message>
    <message>
        <source>Too many open files in system</source>
        <translation>För många öppna filer i systemet</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>För många öppna filer</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>Programfilen används</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Filen är för stor</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Inget ledigt utrymme på enheten</translation>
    </message>
    <message>
        <source>Illegal seek</source>
        <translation>Ogiltig sökning i filen</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Filsystemet är skrivskyddat</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Filnamnet är för långt</translation>
    </message>
    <message>
        <source>No locks available</source>
        <translation>Inga lås finns tillgängliga</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>För många nivåer av symboliska länkar</translation>
    </message>
    <message>
        <source>Interrupted system call</source>
        <translation>Systemanropet avbröts</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Diskkvoten är överskriden</translation>
    </message>
    <message>
        <source>Stale file handle</source>
        <translation>Filhandtaget är inte längre giltigt</translation>
    </message>
</context>
<context>
    <name>adress</name>
    <message>
        <source>standard output</source>
        <translation>standard ut</translation>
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
        <source>lists the records in the window&apos;s order</source>
        <translation>listar posterna i fönstrets ordning</translation>
    </message>
    <message>
        <source>shows the record in slot SLOT with all fields and its comment</source>
        <translation>visar posten på plats PLATS med alla fält och anteckningen</translation>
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
        <translation>gör den borttagna posten på plats PLATS levande igen</translation>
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
        <source>%1 exported to %2.</source>
        <translation>%1 exporterades till %2.</translation>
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
        <source>END that does not end a vCard.</source>
        <translation>END som inte avslutar ett vCard.</translation>
    </message>
    <message>
        <source>the line stands outside BEGIN:VCARD ... END:VCARD.</source>
        <translation>raden står utanför BEGIN:VCARD ... END:VCARD.</translation>
    </message>
    <message>
        <source>the card never ends with END:VCARD.</source>
        <translation>kortet avslutas aldrig med END:VCARD.</translation>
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
        <source>1 person</source>
        <translation>1 person</translation>
    </message>
    <message>
        <source>%1 people</source>
        <translation>%1 personer</translation>
    </message>
    <message numerus="yes">
        <source>%n slot(s)</source>
        <translation>
            <numerusform>%n plats</numerusform>
            <numerusform>%n platser</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%n överhoppad</numerusform>
            <numerusform>%n överhoppade</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n deleted</source>
        <translation>
            <numerusform>%n borttagen</numerusform>
            <numerusform>%n borttagna</numerusform>
        </translation>
    </message>
    <message>
        <source>slot %1</source>
        <translation>plats %1</translation>
    </message>
    <message>
        <source>slots %1-%2</source>
        <translation>platser %1-%2</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Visar versionen.</translation>
    </message>
    <message>
        <source>adress (Adress Register) %1</source>
        <translation>adress (Adress Register) %1</translation>
    </message>
    <message>
        <source>DATAFILE</source>
        <translation>DATAFIL</translation>
    </message>
    <message>
        <source>NEWDATAFILE</source>
        <translation>NYDATAFIL</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FIL</translation>
    </message>
    <message>
        <source>SLOT</source>
        <translation>PLATS</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>The slot number, as list --format tsv shows it.</source>
        <translation>Platsnumret, som list --format tsv visar det.</translation>
    </message>
    <message>
        <source>The beginning of &quot;surname, first name&quot;, without regard to case.</source>
        <translation>Början av &quot;efternamn, förnamn&quot;, utan hänsyn till stora och små bokstäver.</translation>
    </message>
    <message>
        <source>The vCard or CSV file to read.</source>
        <translation>vCard- eller CSV-filen som ska läsas.</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[flaggor]</translation>
    </message>
    <message>
        <source>adress: %1: there is no slot %2; the register has %3.</source>
        <translation>adress: %1: plats %2 finns inte; registret har %3.</translation>
    </message>
    <message>
        <source>adress: %1 do not fit: the register has %2 and records are saved only in slots 1 to %3. Nothing was imported.</source>
        <translation>adress: %1 får inte plats: registret har %2 och poster sparas bara på plats 1 till %3. Ingenting importerades.</translation>
    </message>
    <message>
        <source>%1 would be imported, %2 with changes, %3. Nothing was written (--dry-run).</source>
        <translation>%1 skulle importeras, %2 med ändringar, %3. Ingenting skrevs (--dry-run).</translation>
    </message>
    <message>
        <source>Nobody was imported, %1.</source>
        <translation>Ingen person importerades, %1.</translation>
    </message>
    <message>
        <source>%1 imported (%2), %3 with changes, %4.</source>
        <translation>%1 importerades (%2), %3 med ändringar, %4.</translation>
    </message>
    <message>
        <source>%1: %2 live, %3; comments file %4 bytes.</source>
        <translation>%1: %2 levande, %3; anteckningsfilen %4 byte.</translation>
    </message>
    <message>
        <source>New register: %1 (%2) and %3 (%4 bytes, before %5 bytes).</source>
        <translation>Nytt register: %1 (%2) och %3 (%4 byte, förut %5 byte).</translation>
    </message>
    <message>
        <source>The path is too short for a register.</source>
        <translation>Sökvägen är för kort för ett register.</translation>
    </message>
    <message>
        <source>adress: give the format with --format vcard or --format csv, or name the file .vcf, .vcard or .csv.</source>
        <translation>adress: ange formatet med --format vcard eller --format csv, eller ge filen namnet .vcf, .vcard eller .csv.</translation>
    </message>
    <message>
        <source>adress: --vcard4 goes with the vCard format, --spreadsheet with CSV.</source>
        <translation>adress: --vcard4 hör till formatet vCard, --spreadsheet till CSV.</translation>
    </message>
    <message>
        <source>The file format: vcard or csv; without it, taken from the file&apos;s name (.vcf, .vcard, .csv).</source>
        <translation>Filformatet: vcard eller csv; utan det tas det från filens namn (.vcf, .vcard, .csv).</translation>
    </message>
    <message>
        <source>Writes vCard 4.0 instead of 3.0, which most contact programs read.</source>
        <translation>Skriver vCard 4.0 i stället för 3.0, som de flesta kontaktprogram läser.</translation>
    </message>
    <message>
        <source>Writes CSV for a Swedish spreadsheet: semicolons, UTF-8 with a byte order mark, postal codes and phone numbers kept as text.</source>
        <translation>Skriver CSV för ett svenskt kalkylprogram: semikolon, UTF-8 med ett märke i början som visar kalkylprogrammet att texten är UTF-8, postnummer och telefonnummer som text.</translation>
    </message>
    <message>
        <source>adress: slot %1: control characters that the format cannot carry were left out.</source>
        <translation>adress: plats %1: styrtecken som formatet inte kan bära utelämnades.</translation>
    </message>
    <message>
        <source>%1: the file is not UTF-8; it was read as Windows-1252.</source>
        <translation>%1: filen är inte UTF-8; den lästes som Windows-1252.</translation>
    </message>
    <message>
        <source>adress: %1: the file is larger than %2 MB, more than a full register holds. Nothing was imported.</source>
        <translation>adress: %1: filen är större än %2 MB, mer än ett fullt register rymmer. Ingenting importerades.</translation>
    </message>
    <message>
        <source>adress: %1: there is not enough memory to read the file. Nothing was imported.</source>
        <translation>adress: %1: minnet räcker inte för att läsa filen. Ingenting importerades.</translation>
    </message>
    <message>
        <source>Line %1: skipped: %2</source>
        <translation>Rad %1: hoppades över: %2</translation>
    </message>
    <message>
        <source>Line %1: the card beginning on line %2 was skipped: %3</source>
        <translation>Rad %1: kortet som börjar på rad %2 hoppades över: %3</translation>
    </message>
    <message>
        <source>the card never ends: another BEGIN:VCARD follows before its END:VCARD.</source>
        <translation>kortet tar aldrig slut: en ny BEGIN:VCARD kommer före dess END:VCARD.</translation>
    </message>
    <message>
        <source>the file holds no BEGIN:VCARD: it is not a vCard file.</source>
        <translation>filen har ingen BEGIN:VCARD: den är ingen vCard-fil.</translation>
    </message>
    <message>
        <source>not kept (no place for them): %1</source>
        <translation>inte sparat (ingen plats för dem): %1</translation>
    </message>
    <message>
        <source>kept in Anteckningar: %1</source>
        <translation>sparat i Anteckningar: %1</translation>
    </message>
    <message>
        <source>not kept, Anteckningar is full: %1</source>
        <translation>inte sparat, Anteckningar är full: %1</translation>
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
    <message>
        <source>Usage: adress COMMAND [options] [DATAFILE]
Without DATAFILE, %1 is used, as in the window.

Commands:</source>
        <translation>Användning: adress KOMMANDO [flaggor] [DATAFIL]
Utan DATAFIL används %1, som i fönstret.

Kommandon:</translation>
    </message>
    <message>
        <source>adress: unknown option &quot;%1&quot;.</source>
        <translation>adress: okänd flagga &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The register&apos;s data file; without it, %1.</source>
        <translation>Registrets datafil; utan den %1.</translation>
    </message>
    <message>
        <source>A line of the card is too long to read.</source>
        <translation>En rad i kortet är för lång för att läsas.</translation>
    </message>
    <message>
        <source>The card is not UTF-8.</source>
        <translation>Kortet är inte UTF-8.</translation>
    </message>
    <message>
        <source>The card has no UID.</source>
        <translation>Kortet saknar UID.</translation>
    </message>
    <message>
        <source>The file holds no card.</source>
        <translation>Filen innehåller inget kort.</translation>
    </message>
    <message>
        <source>The file holds more than one card.</source>
        <translation>Filen innehåller mer än ett kort.</translation>
    </message>
    <message>
        <source>
&quot;adress COMMAND --help&quot; shows the options of a command, &quot;adress --version&quot; the version.
Exit status: 0 done, 1 failure, 2 wrong usage, 3 the register is open in the window (sync).</source>
        <translation>
&quot;adress KOMMANDO --help&quot; visar flaggorna för ett kommando, &quot;adress --version&quot; versionen.
Slutstatus: 0 klart, 1 fel, 2 felaktig användning, 3 registret är öppet i fönstret (sync).</translation>
    </message>
    <message>
        <source>makes a folder of vCards (synced by vdirsyncer) and the register the same</source>
        <translation>gör en mapp med vCard-kort (synkad av vdirsyncer) och registret lika</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>MAPP</translation>
    </message>
    <message>
        <source>The folder of cards, one vCard to a file, that vdirsyncer keeps the same as an address book on a server.</source>
        <translation>Mappen med kort, ett vCard per fil, som vdirsyncer håller lika med en adressbok på en server.</translation>
    </message>
    <message>
        <source>Prints what would change on each side, and writes nothing.</source>
        <translation>Skriver ut vad som skulle ändras på vardera sidan, och skriver ingenting.</translation>
    </message>
    <message>
        <source>Lets the sync delete more than half of the people on either side.</source>
        <translation>Låter synken ta bort mer än hälften av personerna på någon av sidorna.</translation>
    </message>
    <message>
        <source>Lets the sync go on when none of the people the last sync saw in the register is as it was (the folder may belong to another register).</source>
        <translation>Låter synken fortsätta när ingen av de personer som förra synken såg i registret är som de var (mappen kan höra till ett annat register).</translation>
    </message>
    <message>
        <source>adress: %1: there is no such folder.</source>
        <translation>adress: %1: mappen finns inte.</translation>
    </message>
    <message>
        <source>adress: %1 is open in the window: the sync needs the register to itself. Close the window, or try again later (exit status 3).</source>
        <translation>adress: %1 är öppet i fönstret: synken behöver registret för sig själv. Stäng fönstret, eller försök igen senare (slutstatus 3).</translation>
    </message>
    <message>
        <source>adress: the state of the last sync cannot be read: %1 Nothing was synced.</source>
        <translation>adress: läget från förra synken kan inte läsas: %1 Ingenting synkades.</translation>
    </message>
    <message>
        <source>adress: %1: the card was passed over and left as it is: %2</source>
        <translation>adress: %1: kortet hoppades över och lämnades som det är: %2</translation>
    </message>
    <message>
        <source>Another file in the folder holds a card of the same UID.</source>
        <translation>En annan fil i mappen innehåller ett kort med samma UID.</translation>
    </message>
    <message>
        <source>adress: slot %1 was passed over: %2</source>
        <translation>adress: plats %1 hoppades över: %2</translation>
    </message>
    <message>
        <source>register: new   %1</source>
        <translation>registret: ny     %1</translation>
    </message>
    <message>
        <source>register: changed %1 (slot %2)</source>
        <translation>registret: ändrad %1 (plats %2)</translation>
    </message>
    <message>
        <source>register: deleted %1 (slot %2)</source>
        <translation>registret: borttagen %1 (plats %2)</translation>
    </message>
    <message>
        <source>folder: new   %1 (%2)</source>
        <translation>mappen: nytt     %1 (%2)</translation>
    </message>
    <message>
        <source>folder: changed %1 (%2)</source>
        <translation>mappen: ändrat   %1 (%2)</translation>
    </message>
    <message>
        <source>folder: deleted %1 (%2)</source>
        <translation>mappen: borttaget %1 (%2)</translation>
    </message>
    <message>
        <source>Changed on both sides: %1. The register&apos;s fields were kept; the card as it was is kept in %2.</source>
        <translation>Ändrad på båda sidor: %1. Registrets fält behölls; kortet som det var finns sparat i %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n person(s) already on both sides were paired, not added again.</source>
        <translation>
            <numerusform>%n person som redan fanns på båda sidor parades ihop, inte tillagd igen.</numerusform>
            <numerusform>%n personer som redan fanns på båda sidor parades ihop, inte tillagda igen.</numerusform>
        </translation>
    </message>
    <message>
        <source>adress: the sync would delete %1 of the %2 people in %3. Nothing was synced. If that is what you want, sync again with --allow-many-deletions.</source>
        <translation>adress: synken skulle ta bort %1 av de %2 personerna i %3. Ingenting synkades. Om det är vad du vill, synka igen med --allow-many-deletions.</translation>
    </message>
    <message>
        <source>adress: of the %1 people the last sync of this folder saw in the register, none is as it was in %2: was the folder last synced with another register? Nothing was synced. Sync the folder with its own register, or this register with a new folder; if every one of them was changed on purpose, sync again with --allow-all-changed.</source>
        <translation>adress: av de %1 personer som förra synken av den här mappen såg i registret är ingen som den var i %2: synkades mappen senast med ett annat register? Ingenting synkades. Synka mappen med sitt eget register, eller det här registret med en ny mapp; är alla ändrade med avsikt, synka igen med --allow-all-changed.</translation>
    </message>
    <message>
        <source>the register</source>
        <translation>registret</translation>
    </message>
    <message>
        <source>the folder</source>
        <translation>mappen</translation>
    </message>
    <message>
        <source>Register: %1 new, %2 changed, %3 deleted. Folder: %4 new, %5 changed, %6 deleted.</source>
        <translation>Registret: %1 nya, %2 ändrade, %3 borttagna. Mappen: %4 nya, %5 ändrade, %6 borttagna.</translation>
    </message>
    <message>
        <source>Nothing was written (--dry-run).</source>
        <translation>Ingenting skrevs (--dry-run).</translation>
    </message>
    <message>
        <source>adress: the sync stopped part-way; the next sync finishes it.</source>
        <translation>adress: synken avbröts halvvägs; nästa synk gör den färdig.</translation>
    </message>
    <message>
        <source>The file is not a sync state that this program wrote whole.</source>
        <translation>Filen är inte ett synkläge som det här programmet har skrivit helt.</translation>
    </message>
    <message>
        <source>On both sides, but not alike: %1. The register&apos;s fields were kept; the card as it was is kept in %2.</source>
        <translation>Fanns på båda sidor, men olika: %1. Registrets fält behölls; kortet som det var finns sparat i %2.</translation>
    </message>
    <message>
        <source>The card is a group of contacts, not a person.</source>
        <translation>Kortet är en grupp av kontakter, inte en person.</translation>
    </message>
    <message>
        <source>Fault: slot %1%2: the comment pointer (position %3, length %4) is none that this program writes: it reaches past 2 GB or claims more than any comment. It holds no comment, and new comments take no notice of it.</source>
        <translation>Fel: plats %1%2: anteckningspekaren (position %3, längd %4) är ingen som det här programmet skriver: den når förbi 2 GB eller gör anspråk på mer än någon anteckning. Den pekar inte på någon anteckning, och nya anteckningar bryr sig inte om den.</translation>
    </message>
    <message>
        <source>The comments file is shorter than its records claim: it holds %1 bytes, and records point at comments up to byte %2. It may have been cut short or put back from an older copy. New comments go past what the records point at, so that no record shows another&apos;s comment.</source>
        <translation>Anteckningsfilen är kortare än dess poster anger: den har %1 byte, och posterna pekar på anteckningar upp till byte %2. Den kan ha kapats eller lagts tillbaka från en äldre kopia. Nya anteckningar läggs efter det som posterna pekar på, så att ingen post visar någon annans anteckning.</translation>
    </message>
    <message>
        <source>adress: %1: a copy onto this register that was stopped before it was done has been completed.</source>
        <translation>adress: %1: en kopiering till det här registret som avbröts innan den var klar har slutförts.</translation>
    </message>
    <message>
        <source>adress: %1: a copy onto this register that was stopped before it was done has been undone.</source>
        <translation>adress: %1: en kopiering till det här registret som avbröts innan den var klar har gjorts ogjord.</translation>
    </message>
    <message>
        <source>adress: %1: a copy onto this register was stopped before it was done; it is read as it will be once the window or a command that writes completes it.</source>
        <translation>adress: %1: en kopiering till det här registret avbröts innan den var klar; registret läses som det blir när fönstret eller ett kommando som skriver slutför den.</translation>
    </message>
    <message>
        <source>adress: %1: a copy onto this register was stopped before it was done; it is read as it will be once the window or a command that writes undoes it.</source>
        <translation>adress: %1: en kopiering till det här registret avbröts innan den var klar; registret läses som det blir när fönstret eller ett kommando som skriver gör den ogjord.</translation>
    </message>
    <message>
        <source>adress: %1 is no register to export from. The file an export writes is named with -o:

  adress export -o &quot;%1&quot;</source>
        <translation>adress: %1 är inget register att exportera från. Filen som en export skriver anges med -o:

  adress export -o &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Line %1: %2 is already in the register (slot %3); added again all the same</source>
        <translation>Rad %1: %2 finns redan i registret (plats %3); läggs till ändå</translation>
    </message>
    <message>
        <source>Line %1: %2 is already in the register (slot %3) and is not added</source>
        <translation>Rad %1: %2 finns redan i registret (plats %3) och läggs inte till</translation>
    </message>
    <message>
        <source>Line %1: %2 is the same person as on line %3; added again all the same</source>
        <translation>Rad %1: %2 är samma person som på rad %3; läggs till ändå</translation>
    </message>
    <message>
        <source>Line %1: %2 is the same person as on line %3 and is not added twice</source>
        <translation>Rad %1: %2 är samma person som på rad %3 och läggs inte till två gånger</translation>
    </message>
    <message numerus="yes">
        <source>%n already in the register, added again all the same.</source>
        <translation>
            <numerusform>%n finns redan i registret och läggs till ändå.</numerusform>
            <numerusform>%n finns redan i registret och läggs till ändå.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already in the register and not added.</source>
        <translation>
            <numerusform>%n finns redan i registret och läggs inte till.</numerusform>
            <numerusform>%n finns redan i registret och läggs inte till.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n in the file twice, added twice all the same.</source>
        <translation>
            <numerusform>%n står två gånger i filen och läggs till två gånger ändå.</numerusform>
            <numerusform>%n står två gånger i filen och läggs till två gånger ändå.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n in the file twice and added once.</source>
        <translation>
            <numerusform>%n står två gånger i filen och läggs till en gång.</numerusform>
            <numerusform>%n står två gånger i filen och läggs till en gång.</numerusform>
        </translation>
    </message>
    <message>
        <source>Adds the people already in the register (or twice in the file) all the same.</source>
        <translation>Lägger till även de personer som redan finns i registret (eller står två gånger i filen).</translation>
    </message>
    <message>
        <source>the name was given whole, not as surname and first name: all of it is in EfterNamn</source>
        <translation>namnet fanns bara i ett stycke, inte som efternamn och förnamn: allt står i EfterNamn</translation>
    </message>
    <message>
        <source>no name of a person: named after the organisation</source>
        <translation>inget personnamn: står under organisationens namn</translation>
    </message>
    <message>
        <source>no name: named after the e-mail address</source>
        <translation>inget namn: står under e-postadressen</translation>
    </message>
    <message>
        <source>left out, holding a control character that no box takes: %1</source>
        <translation>utelämnat, eftersom det innehåller ett styrtecken som ingen ruta tar: %1</translation>
    </message>
    <message>
        <source>a group of contacts, not a person (KIND:group).</source>
        <translation>en grupp av kontakter, ingen person.</translation>
    </message>
    <message>
        <source>the group of contacts &quot;%1&quot;, not a person (KIND:group).</source>
        <translation>gruppen av kontakter &quot;%1&quot;, ingen person.</translation>
    </message>
    <message>
        <source>unknown item %1</source>
        <translation>okänd uppgift %1</translation>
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
    <message numerus="yes">
        <source>(%n more line(s) not shown; &quot;adress import --dry-run&quot; lists them all.)</source>
        <translation>
            <numerusform>(%n rad till visas inte; &quot;adress import --dry-run&quot; listar alla.)</numerusform>
            <numerusform>(%n rader till visas inte; &quot;adress import --dry-run&quot; listar alla.)</numerusform>
        </translation>
    </message>
    <message>
        <source>A file can only be imported while no record is being edited. Press Ok or Ångra, then drop the file again.

%1</source>
        <translation>En fil kan bara importeras när ingen post redigeras. Tryck på Ok eller Ångra och släpp sedan filen igen.

%1</translation>
    </message>
    <message>
        <source>%1 is neither a vCard nor a CSV file.</source>
        <translation>%1 är varken en vCard- eller en CSV-fil.</translation>
    </message>
    <message>
        <source>Nobody in %1 can be added.</source>
        <translation>Ingen person i %1 kan läggas till.</translation>
    </message>
    <message numerus="yes">
        <source>%1 holds %n person(s), but the register already has %2 slots and records can only be saved in slots 1 to %3. Nothing was imported.</source>
        <translation>
            <numerusform>%1 innehåller %n person, men registret har redan %2 platser och poster kan bara sparas på plats 1 till %3. Ingenting importerades.</numerusform>
            <numerusform>%1 innehåller %n personer, men registret har redan %2 platser och poster kan bara sparas på plats 1 till %3. Ingenting importerades.</numerusform>
        </translation>
    </message>
    <message>
        <source>The import stopped: %1 of %2 were saved.</source>
        <translation>Importen avbröts: %1 av %2 sparades.</translation>
    </message>
    <message>
        <source>The file was not opened as a register.</source>
        <translation>Filen öppnades inte som ett register.</translation>
    </message>
    <message>
        <source>The register is damaged: some records point at comments that its comments file does not hold, or its last record is cut short. Nothing has been changed, and new comments are kept clear of what the records point at. For more, run:

adress check &quot;%1&quot;</source>
        <translation>Registret är skadat: några poster pekar på anteckningar som anteckningsfilen inte innehåller, eller så är dess sista post avkortad. Ingenting har ändrats, och nya anteckningar hålls undan från det som posterna pekar på. Mer får du veta med:

adress check &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Nobody in %1 is added.</source>
        <translation>Ingen från %1 läggs till.</translation>
    </message>
    <message numerus="yes">
        <source>Add %n person(s) from %1 to the register?</source>
        <translation>
            <numerusform>Lägga till %n person från %1 i registret?</numerusform>
            <numerusform>Lägga till %n personer från %1 i registret?</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is a file of contacts, not a register. The register that is open stays open.</source>
        <translation>%1 är en fil med kontakter, inget register. Registret som är öppet förblir öppet.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Show this help and end.</source>
        <translation>Visa den här hjälpen och avsluta.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and end.</source>
        <translation>Visa programmets version och avsluta.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FIL</translation>
    </message>
    <message>
        <source>A vCard or CSV file whose people are added to the register, after a question.</source>
        <translation>En vCard- eller CSV-fil vars personer läggs till i registret, efter en fråga.</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[FIL]</translation>
    </message>
    <message>
        <source>adressregister: unknown option &quot;%1&quot;.</source>
        <translation>adressregister: okänd flagga &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>adressregister: unknown argument &quot;%1&quot;; the program takes one vCard or CSV file.</source>
        <translation>adressregister: okänt argument &quot;%1&quot;; programmet tar en vCard- eller CSV-fil.</translation>
    </message>
    <message>
        <source>adressregister: --help and --version take no file.</source>
        <translation>adressregister: --help och --version tar ingen fil.</translation>
    </message>
    <message>
        <source>adressregister: %1 is neither a vCard nor a CSV file.</source>
        <translation>adressregister: %1 är varken en vCard- eller en CSV-fil.</translation>
    </message>
    <message>
        <source>Adress Register: a register of people, with their addresses, telephone numbers, e-mail and notes.
The register (Adress.dat and Adress.cmt) is kept in %1.
Named a vCard or CSV file (FILE), the program offers to add the people in it to the register.</source>
        <translation>Adress Register: ett register över personer, med adresser, telefonnummer, e-post och anteckningar.
Registret (Adress.dat och Adress.cmt) finns i %1.
Med en vCard- eller CSV-fil (FIL) erbjuder programmet att lägga till personerna i den i registret.</translation>
    </message>
</context>
</TS>
