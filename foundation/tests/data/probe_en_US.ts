<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Program</name>
    <message>
        <source>VERSION_NAME ZALMO</source>
        <translation>Probe en_US</translation>
    </message>
</context>
<context>
    <name>Fixture</name>
    <message>
        <source>Hallo</source>
        <translation>Hallo en_US</translation>
    </message>
</context>
</TS>
