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
        <source>No file name was given.</source>
        <translation>Inget filnamn angavs. Ange ett namn på kopian.</translation>
    </message>
    <message>
        <source>The copy cannot replace the open data file.</source>
        <translation>Kopian kan inte ersätta det öppna registrets datafil. Välj ett annat filnamn.</translation>
    </message>
    <message>
        <source>The register holds more than %1 records, more than the list can show.</source>
        <translation>Registret innehåller fler än %1 poster, fler än listan kan visa. Dela upp det i flera register.</translation>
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
