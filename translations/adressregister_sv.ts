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
