<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Calendar</name>
    <message>
        <source>Today, already the date</source>
        <translation>Heute, bereits das Datum</translation>
    </message>
    <message>
        <source>%1 %2 selected</source>
        <comment>day of the month, the page</comment>
        <translation>%1. %2 ausgewählt</translation>
    </message>
    <message>
        <source>Select a date</source>
        <translation>Wählen Sie ein Datum</translation>
    </message>
    <message>
        <source>Year specified is less than supported</source>
        <translation>Das angegebene Jahr liegt vor dem unterstützten Bereich</translation>
    </message>
    <message>
        <source>Year specified is more than supported</source>
        <translation>Das angegebene Jahr liegt nach dem unterstützten Bereich</translation>
    </message>
    <message>
        <source>Date set to %1 %2 %3</source>
        <comment>day of the month, month name, year</comment>
        <translation>Datum auf den %1. %2 %3 festgelegt</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>the page: month name, year</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <comment>a day: weekday, day of the month, the page</comment>
        <translation>%1, %2. %3</translation>
    </message>
    <message>
        <source>%1, today</source>
        <comment>a day</comment>
        <translation>%1, heute</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <comment>a day</comment>
        <translation>%1, ausgewählt</translation>
    </message>
</context>
<context>
    <name>Clock</name>
    <message>
        <source>Clock stopped; set the time or press Escape</source>
        <translation>Uhr angehalten; legen Sie die Uhrzeit fest oder drücken Sie Escape</translation>
    </message>
    <message>
        <source>Clock running again, %1</source>
        <translation>Uhr läuft wieder, %1</translation>
    </message>
    <message>
        <source>Time set to %1, clock running again</source>
        <translation>Uhrzeit auf %1 festgelegt, Uhr läuft wieder</translation>
    </message>
    <message>
        <source>Time set to %1</source>
        <translation>Uhrzeit auf %1 festgelegt</translation>
    </message>
    <message>
        <source>Clock running again</source>
        <translation>Uhr läuft wieder</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: daywheel [--help | --version]
Opens Daywheel&apos;s window: a month calendar and an analog clock that can set the
system date and time. It takes no options of its own; Qt&apos;s own apply, such as
-platform xcb or -platform wayland, -display DISPLAY and -reverse.

  --help     show this help and exit
  --version  show the version and exit
</source>
        <translation>Aufruf: daywheel [--help | --version]
Öffnet das Fenster von Daywheel: einen Monatskalender und eine Analoguhr, mit der
sich das Datum und die Uhrzeit des Systems festlegen lassen. Eigene Optionen hat
es keine; die von Qt gelten, etwa -platform xcb oder -platform wayland,
-display DISPLAY und -reverse.

  --help     diese Hilfe anzeigen und beenden
  --version  die Version anzeigen und beenden
</translation>
    </message>
    <message>
        <source>daywheel: write error: %1</source>
        <translation>daywheel: Schreibfehler: %1</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option »%1«</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument »%1«</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>&quot;RTL&quot; in a language written right to left, &quot;LTR&quot; in any other.</extracomment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>automatic time synchronisation is on. Turn it off in the system&apos;s date and time settings to set the clock by hand.</source>
        <translation>die automatische Zeitsynchronisation ist eingeschaltet. Schalten Sie sie in den Datums- und Uhrzeiteinstellungen des Systems aus, um die Uhr von Hand zu stellen.</translation>
    </message>
    <message>
        <source>you are not authorised to change it.</source>
        <translation>Sie sind nicht legitimiert, sie zu ändern.</translation>
    </message>
    <message>
        <source>the authorisation was cancelled.</source>
        <translation>die Legitimierung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>the system&apos;s time service did not answer in time.</source>
        <translation>der Zeitdienst des Systems hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>the system does not accept this date and time.</source>
        <translation>das System nimmt dieses Datum und diese Uhrzeit nicht an.</translation>
    </message>
    <message>
        <source>The system clock was not changed: %1</source>
        <translation>Die Systemuhr wurde nicht geändert: %1</translation>
    </message>
    <message>
        <source>Automatic time synchronisation was turned off, but the system clock was not changed: %1</source>
        <translation>Die automatische Zeitsynchronisation wurde ausgeschaltet, aber die Systemuhr wurde nicht geändert: %1</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1.</source>
        <translation>der Zeitdienst des Systems hat mit %1 geantwortet.</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1 (%2).</source>
        <translation>der Zeitdienst des Systems hat mit %1 geantwortet (%2).</translation>
    </message>
    <message>
        <source>The system clock was not changed.</source>
        <translation>Die Systemuhr wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The system clock was set as asked.</source>
        <translation>Die Systemuhr wurde wie gewünscht gestellt.</translation>
    </message>
    <message>
        <source>the system&apos;s time service stopped before it answered.</source>
        <translation>der Zeitdienst des Systems wurde beendet, bevor er geantwortet hat.</translation>
    </message>
    <message>
        <source>the request for authorisation had no answer in time.</source>
        <translation>die Anfrage nach Legitimierung wurde nicht rechtzeitig beantwortet.</translation>
    </message>
    <message>
        <source>the system did not finish turning it off in time. Try setting the clock again.</source>
        <translation>das System hat sie nicht rechtzeitig ausgeschaltet. Versuchen Sie erneut, die Uhr zu stellen.</translation>
    </message>
    <message>
        <source>the system did not turn automatic time synchronisation off in time, and it is still on.</source>
        <translation>das System hat die automatische Zeitsynchronisation nicht rechtzeitig ausgeschaltet, und sie ist noch eingeschaltet.</translation>
    </message>
    <message>
        <source>The system clock was not changed, and whether automatic time synchronisation is still on could not be read: %1</source>
        <translation>Die Systemuhr wurde nicht geändert, und ob die automatische Zeitsynchronisation noch eingeschaltet ist, ließ sich nicht lesen: %1</translation>
    </message>
    <message>
        <source>the connection to the system&apos;s time service was lost before it answered.</source>
        <translation>die Verbindung zum Zeitdienst des Systems ist abgebrochen, bevor er geantwortet hat.</translation>
    </message>
    <message>
        <source>The connection to the system&apos;s time service was lost before it answered, but the system clock shows the date and time that were asked for.</source>
        <translation>Die Verbindung zum Zeitdienst des Systems ist abgebrochen, bevor er geantwortet hat, aber die Systemuhr zeigt das gewünschte Datum und die gewünschte Uhrzeit.</translation>
    </message>
    <message>
        <source>you are not permitted to change it.</source>
        <translation>Sie dürfen sie nicht ändern.</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the system&apos;s own words for a refusal</comment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Automatic time synchronisation is on, so the system keeps its own time and does not take one set by hand.

Turn it off and set the clock?</source>
        <translation>Die automatische Zeitsynchronisation ist eingeschaltet, daher hält das System seine eigene Zeit und nimmt keine von Hand gestellte an.

Die Synchronisation ausschalten und die Uhr stellen?</translation>
    </message>
    <message>
        <source>The clock is set, and automatic time synchronisation is now off.

To turn it on again, use the system&apos;s date and time settings, or run: timedatectl set-ntp true</source>
        <translation>Die Uhr ist gestellt, und die automatische Zeitsynchronisation ist jetzt ausgeschaltet.

Um sie wieder einzuschalten, verwenden Sie die Datums- und Uhrzeiteinstellungen des Systems, oder führen Sie aus: timedatectl set-ntp true</translation>
    </message>
    <message>
        <source>this time of day does not exist on that day, because the clocks go forward.</source>
        <translation>diese Uhrzeit gibt es an diesem Tag nicht, weil die Uhren vorgestellt werden.</translation>
    </message>
    <message>
        <source>this day does not exist in the system&apos;s time zone.</source>
        <translation>diesen Tag gibt es in der Zeitzone des Systems nicht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time of day.</source>
        <translation>»%1« ist keine Uhrzeit.</translation>
    </message>
    <message>
        <source>Turn off and set</source>
        <translation>Ausschalten und stellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>CLOCK</source>
        <translation>UHR</translation>
    </message>
    <message>
        <source>Today </source>
        <translation>Heute </translation>
    </message>
    <message>
        <source>Set as current date</source>
        <translation>Als Datum festlegen</translation>
    </message>
    <message>
        <source>Set the time</source>
        <translation>Uhrzeit festlegen</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Wochentage</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Vorheriges Jahr</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Nächstes Jahr</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Vorheriger Monat</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Nächster Monat</translation>
    </message>
    <message>
        <source>Clock face</source>
        <translation>Zifferblatt</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Sekunde</translation>
    </message>
    <message>
        <source>AM or PM</source>
        <translation>Vormittag oder Nachmittag</translation>
    </message>
    <message>
        <source>%1%2, %3</source>
        <extracomment>Read out once at start: the today line (&quot;Today &quot; and its date), then the time text.</extracomment>
        <translation>%1%2, %3</translation>
    </message>
</context>
</TS>
