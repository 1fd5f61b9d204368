<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Calendar</name>
    <message>
        <source>Today, already the date</source>
        <translation>Сегодня, эта дата уже установлена</translation>
    </message>
    <message>
        <source>%1 %2 selected</source>
        <comment>day of the month, the page</comment>
        <translation>Выбрано %1-е число, %2</translation>
    </message>
    <message>
        <source>Select a date</source>
        <translation>Выберите дату</translation>
    </message>
    <message>
        <source>Year specified is less than supported</source>
        <translation>Указанный год меньше поддерживаемого</translation>
    </message>
    <message>
        <source>Year specified is more than supported</source>
        <translation>Указанный год больше поддерживаемого</translation>
    </message>
    <message>
        <source>Date set to %1 %2 %3</source>
        <comment>day of the month, month name, year</comment>
        <translation>Установлена дата: %1-е число, %2 %3</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>the page: month name, year</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <comment>a day: weekday, day of the month, the page</comment>
        <translation>%1, %2-е число, %3</translation>
    </message>
    <message>
        <source>%1, today</source>
        <comment>a day</comment>
        <translation>%1, сегодня</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <comment>a day</comment>
        <translation>%1, выбрано</translation>
    </message>
</context>
<context>
    <name>Clock</name>
    <message>
        <source>Clock stopped; set the time or press Escape</source>
        <translation>Часы остановлены; установите время или нажмите Esc</translation>
    </message>
    <message>
        <source>Clock running again, %1</source>
        <translation>Часы снова идут, %1</translation>
    </message>
    <message>
        <source>Time set to %1, clock running again</source>
        <translation>Установлено время %1, часы снова идут</translation>
    </message>
    <message>
        <source>Time set to %1</source>
        <translation>Установлено время %1</translation>
    </message>
    <message>
        <source>Clock running again</source>
        <translation>Часы снова идут</translation>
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
        <translation>Использование: daywheel [--help | --version]
Открывает окно Daywheel: календарь на месяц и аналоговые часы, которыми можно
установить системные дату и время. Собственных параметров нет; действуют
параметры Qt, например -platform xcb или -platform wayland, -display DISPLAY
и -reverse.

  --help     показать эту справку и выйти
  --version  показать версию и выйти
</translation>
    </message>
    <message>
        <source>daywheel: write error: %1</source>
        <translation>daywheel: ошибка записи: %1</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>неизвестный параметр «%1»</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>неожиданный аргумент «%1»</translation>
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
        <translation>включена автоматическая синхронизация времени. Чтобы установить часы вручную, выключите её в настройках даты и времени системы.</translation>
    </message>
    <message>
        <source>you are not authorised to change it.</source>
        <translation>у вас нет прав на их изменение.</translation>
    </message>
    <message>
        <source>the authorisation was cancelled.</source>
        <translation>аутентификация отменена.</translation>
    </message>
    <message>
        <source>the system&apos;s time service did not answer in time.</source>
        <translation>системная служба времени не ответила вовремя.</translation>
    </message>
    <message>
        <source>the system does not accept this date and time.</source>
        <translation>система не принимает эти дату и время.</translation>
    </message>
    <message>
        <source>The system clock was not changed: %1</source>
        <translation>Системные часы не изменены: %1</translation>
    </message>
    <message>
        <source>Automatic time synchronisation was turned off, but the system clock was not changed: %1</source>
        <translation>Автоматическая синхронизация времени выключена, но системные часы не изменены: %1</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1.</source>
        <translation>системная служба времени ответила %1.</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1 (%2).</source>
        <translation>системная служба времени ответила %1 (%2).</translation>
    </message>
    <message>
        <source>The system clock was not changed.</source>
        <translation>Системные часы не изменены.</translation>
    </message>
    <message>
        <source>The system clock was set as asked.</source>
        <translation>Системные часы установлены, как было запрошено.</translation>
    </message>
    <message>
        <source>the system&apos;s time service stopped before it answered.</source>
        <translation>системная служба времени остановилась, не дав ответа.</translation>
    </message>
    <message>
        <source>the request for authorisation had no answer in time.</source>
        <translation>на запрос аутентификации вовремя не ответили.</translation>
    </message>
    <message>
        <source>the system did not finish turning it off in time. Try setting the clock again.</source>
        <translation>система не успела её выключить. Попробуйте установить часы ещё раз.</translation>
    </message>
    <message>
        <source>the system did not turn automatic time synchronisation off in time, and it is still on.</source>
        <translation>система не успела выключить автоматическую синхронизацию времени, и она всё ещё включена.</translation>
    </message>
    <message>
        <source>The system clock was not changed, and whether automatic time synchronisation is still on could not be read: %1</source>
        <translation>Системные часы не изменены, и не удалось узнать, включена ли ещё автоматическая синхронизация времени: %1</translation>
    </message>
    <message>
        <source>the connection to the system&apos;s time service was lost before it answered.</source>
        <translation>соединение с системной службой времени прервалось до её ответа.</translation>
    </message>
    <message>
        <source>The connection to the system&apos;s time service was lost before it answered, but the system clock shows the date and time that were asked for.</source>
        <translation>Соединение с системной службой времени прервалось до её ответа, но системные часы показывают запрошенные дату и время.</translation>
    </message>
    <message>
        <source>you are not permitted to change it.</source>
        <translation>вам не разрешено их изменять.</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the system&apos;s own words for a refusal</comment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Automatic time synchronisation is on, so the system keeps its own time and does not take one set by hand.

Turn it off and set the clock?</source>
        <translation>Включена автоматическая синхронизация времени, поэтому система сама поддерживает время и не принимает время, установленное вручную.

Выключить её и установить часы?</translation>
    </message>
    <message>
        <source>The clock is set, and automatic time synchronisation is now off.

To turn it on again, use the system&apos;s date and time settings, or run: timedatectl set-ntp true</source>
        <translation>Часы установлены, автоматическая синхронизация времени теперь выключена.

Чтобы снова её включить, воспользуйтесь настройками даты и времени системы или выполните: timedatectl set-ntp true</translation>
    </message>
    <message>
        <source>this time of day does not exist on that day, because the clocks go forward.</source>
        <translation>этого времени суток в тот день нет, потому что часы переводятся вперёд.</translation>
    </message>
    <message>
        <source>this day does not exist in the system&apos;s time zone.</source>
        <translation>этого дня нет в часовом поясе системы.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time of day.</source>
        <translation>«%1» — не время суток.</translation>
    </message>
    <message>
        <source>Turn off and set</source>
        <translation>Выключить и установить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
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
        <translation>ЧАСЫ</translation>
    </message>
    <message>
        <source>Today </source>
        <translation>Сейчас </translation>
    </message>
    <message>
        <source>Set as current date</source>
        <translation>Установить дату</translation>
    </message>
    <message>
        <source>Set the time</source>
        <translation>Установить время</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Дни недели</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Месяц</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Год</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Предыдущий год</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Следующий год</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Предыдущий месяц</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Следующий месяц</translation>
    </message>
    <message>
        <source>Clock face</source>
        <translation>Циферблат</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Часы</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Минуты</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Секунды</translation>
    </message>
    <message>
        <source>AM or PM</source>
        <translation>AM или PM</translation>
    </message>
</context>
</TS>
