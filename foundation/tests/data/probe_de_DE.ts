<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Program</name>
    <message>
        <source>VERSION_NAME ZALMO</source>
        <translation>Probe de_DE</translation>
    </message>
</context>
<context>
    <name>Fixture</name>
    <message>
        <source>Hallo</source>
        <translation>Hallo de_DE</translation>
    </message>
</context>
</TS>
