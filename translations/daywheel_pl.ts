<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
<context>
    <name>Calendar</name>
    <message>
        <source>Today, already the date</source>
        <translation>Dzisiaj, to już jest bieżąca data</translation>
    </message>
    <message>
        <source>%1 %2 selected</source>
        <comment>day of the month, the page</comment>
        <translation>Zaznaczono dzień %1, %2</translation>
    </message>
    <message>
        <source>Select a date</source>
        <translation>Wybierz datę</translation>
    </message>
    <message>
        <source>Year specified is less than supported</source>
        <translation>Podany rok jest wcześniejszy niż obsługiwany zakres</translation>
    </message>
    <message>
        <source>Year specified is more than supported</source>
        <translation>Podany rok jest późniejszy niż obsługiwany zakres</translation>
    </message>
    <message>
        <source>Date set to %1 %2 %3</source>
        <comment>day of the month, month name, year</comment>
        <translation>Ustawiono datę: dzień %1, %2 %3</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>the page: month name, year</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <comment>a day: weekday, day of the month, the page</comment>
        <translation>%1, dzień %2, %3</translation>
    </message>
    <message>
        <source>%1, today</source>
        <comment>a day</comment>
        <translation>%1, dzisiaj</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <comment>a day</comment>
        <translation>%1, zaznaczony</translation>
    </message>
</context>
<context>
    <name>Clock</name>
    <message>
        <source>Clock stopped; set the time or press Escape</source>
        <translation>Zegar zatrzymany; ustaw czas lub naciśnij Esc</translation>
    </message>
    <message>
        <source>Clock running again, %1</source>
        <translation>Zegar znów działa, %1</translation>
    </message>
    <message>
        <source>Time set to %1, clock running again</source>
        <translation>Ustawiono czas na %1, zegar znów działa</translation>
    </message>
    <message>
        <source>Time set to %1</source>
        <translation>Ustawiono czas na %1</translation>
    </message>
    <message>
        <source>Clock running again</source>
        <translation>Zegar znów działa</translation>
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
        <translation>Użycie: daywheel [--help | --version]
Otwiera okno programu Daywheel: kalendarz miesięczny i zegar analogowy, którym
można ustawić datę i czas systemu. Nie ma własnych opcji; obowiązują opcje Qt,
takie jak -platform xcb lub -platform wayland, -display DISPLAY i -reverse.

  --help     wyświetla tę pomoc i kończy działanie
  --version  wyświetla wersję i kończy działanie
</translation>
    </message>
    <message>
        <source>daywheel: write error: %1</source>
        <translation>daywheel: błąd zapisu: %1</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>nieznana opcja „%1”</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>nieoczekiwany argument „%1”</translation>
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
        <translation>automatyczna synchronizacja czasu jest włączona. Aby ustawić zegar ręcznie, wyłącz ją w ustawieniach daty i czasu systemu.</translation>
    </message>
    <message>
        <source>you are not authorised to change it.</source>
        <translation>brak uprawnień do jego zmiany.</translation>
    </message>
    <message>
        <source>the authorisation was cancelled.</source>
        <translation>uwierzytelnienie zostało anulowane.</translation>
    </message>
    <message>
        <source>the system&apos;s time service did not answer in time.</source>
        <translation>systemowa usługa czasu nie odpowiedziała na czas.</translation>
    </message>
    <message>
        <source>the system does not accept this date and time.</source>
        <translation>system nie przyjmuje tej daty i tego czasu.</translation>
    </message>
    <message>
        <source>The system clock was not changed: %1</source>
        <translation>Zegar systemowy nie został zmieniony: %1</translation>
    </message>
    <message>
        <source>Automatic time synchronisation was turned off, but the system clock was not changed: %1</source>
        <translation>Automatyczna synchronizacja czasu została wyłączona, ale zegar systemowy nie został zmieniony: %1</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1.</source>
        <translation>systemowa usługa czasu odpowiedziała %1.</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1 (%2).</source>
        <translation>systemowa usługa czasu odpowiedziała %1 (%2).</translation>
    </message>
    <message>
        <source>The system clock was not changed.</source>
        <translation>Zegar systemowy nie został zmieniony.</translation>
    </message>
    <message>
        <source>The system clock was set as asked.</source>
        <translation>Zegar systemowy został ustawiony zgodnie z żądaniem.</translation>
    </message>
    <message>
        <source>the system&apos;s time service stopped before it answered.</source>
        <translation>systemowa usługa czasu zakończyła działanie przed udzieleniem odpowiedzi.</translation>
    </message>
    <message>
        <source>the request for authorisation had no answer in time.</source>
        <translation>żądanie uwierzytelnienia nie otrzymało odpowiedzi na czas.</translation>
    </message>
    <message>
        <source>the system did not finish turning it off in time. Try setting the clock again.</source>
        <translation>system nie zdążył jej wyłączyć. Spróbuj ponownie ustawić zegar.</translation>
    </message>
    <message>
        <source>the system did not turn automatic time synchronisation off in time, and it is still on.</source>
        <translation>system nie zdążył wyłączyć automatycznej synchronizacji czasu i jest ona nadal włączona.</translation>
    </message>
    <message>
        <source>The system clock was not changed, and whether automatic time synchronisation is still on could not be read: %1</source>
        <translation>Zegar systemowy nie został zmieniony i nie udało się odczytać, czy automatyczna synchronizacja czasu jest nadal włączona: %1</translation>
    </message>
    <message>
        <source>the connection to the system&apos;s time service was lost before it answered.</source>
        <translation>połączenie z systemową usługą czasu zostało utracone przed udzieleniem odpowiedzi.</translation>
    </message>
    <message>
        <source>The connection to the system&apos;s time service was lost before it answered, but the system clock shows the date and time that were asked for.</source>
        <translation>Połączenie z systemową usługą czasu zostało utracone przed udzieleniem odpowiedzi, ale zegar systemowy pokazuje żądaną datę i czas.</translation>
    </message>
    <message>
        <source>you are not permitted to change it.</source>
        <translation>zmiana zegara nie jest dozwolona.</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the system&apos;s own words for a refusal</comment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Automatic time synchronisation is on, so the system keeps its own time and does not take one set by hand.

Turn it off and set the clock?</source>
        <translation>Automatyczna synchronizacja czasu jest włączona, więc system sam utrzymuje czas i nie przyjmuje czasu ustawionego ręcznie.

Wyłączyć ją i ustawić zegar?</translation>
    </message>
    <message>
        <source>The clock is set, and automatic time synchronisation is now off.

To turn it on again, use the system&apos;s date and time settings, or run: timedatectl set-ntp true</source>
        <translation>Zegar jest ustawiony, a automatyczna synchronizacja czasu jest teraz wyłączona.

Aby ją ponownie włączyć, użyj ustawień daty i czasu systemu lub wykonaj: timedatectl set-ntp true</translation>
    </message>
    <message>
        <source>this time of day does not exist on that day, because the clocks go forward.</source>
        <translation>ta godzina nie istnieje w tym dniu, ponieważ zegary są przestawiane do przodu.</translation>
    </message>
    <message>
        <source>this day does not exist in the system&apos;s time zone.</source>
        <translation>ten dzień nie istnieje w strefie czasowej systemu.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time of day.</source>
        <translation>„%1” nie jest godziną.</translation>
    </message>
    <message>
        <source>Turn off and set</source>
        <translation>Wyłącz i ustaw</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>%1%2, %3</source>
        <extracomment>Read out once at start: the today line (&quot;Today &quot; and its date), then the time text.</extracomment>
        <translation>%1%2, %3</translation>
    </message>
    <message>
        <source>CLOCK</source>
        <translation>ZEGAR</translation>
    </message>
    <message>
        <source>Today </source>
        <translation>Dzisiaj </translation>
    </message>
    <message>
        <source>Set as current date</source>
        <translation>Ustaw jako datę</translation>
    </message>
    <message>
        <source>Set the time</source>
        <translation>Ustaw czas</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Dni tygodnia</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Miesiąc</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Rok</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Poprzedni rok</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Następny rok</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Poprzedni miesiąc</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Następny miesiąc</translation>
    </message>
    <message>
        <source>Clock face</source>
        <translation>Tarcza zegara</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Godzina</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minuta</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Sekunda</translation>
    </message>
    <message>
        <source>AM or PM</source>
        <translation>AM lub PM</translation>
    </message>
</context>
</TS>
