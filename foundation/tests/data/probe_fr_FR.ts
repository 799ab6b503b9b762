<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Program</name>
    <message>
        <source>VERSION_NAME ZALMO</source>
        <translation>Probe fr_FR</translation>
    </message>
</context>
<context>
    <name>Fixture</name>
    <message>
        <source>Hallo</source>
        <translation>Hallo fr_FR</translation>
    </message>
</context>
</TS>
