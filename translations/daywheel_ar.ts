<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Calendar</name>
    <message>
        <source>Today, already the date</source>
        <translation>اليوم، وهو التاريخ الحالي بالفعل</translation>
    </message>
    <message>
        <source>%1 %2 selected</source>
        <comment>day of the month, the page</comment>
        <translation>حُدِّد %1 %2</translation>
    </message>
    <message>
        <source>Select a date</source>
        <translation>اختر تاريخًا</translation>
    </message>
    <message>
        <source>Year specified is less than supported</source>
        <translation>السنة المحددة أقدم من المدى المدعوم</translation>
    </message>
    <message>
        <source>Year specified is more than supported</source>
        <translation>السنة المحددة أبعد من المدى المدعوم</translation>
    </message>
    <message>
        <source>Date set to %1 %2 %3</source>
        <comment>day of the month, month name, year</comment>
        <translation>ضُبط التاريخ على %1 %2 %3</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>the page: month name, year</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <comment>a day: weekday, day of the month, the page</comment>
        <translation>%1، %2 %3</translation>
    </message>
    <message>
        <source>%1, today</source>
        <comment>a day</comment>
        <translation>%1، اليوم</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <comment>a day</comment>
        <translation>%1، محدد</translation>
    </message>
</context>
<context>
    <name>Clock</name>
    <message>
        <source>Clock stopped; set the time or press Escape</source>
        <translation>توقفت الساعة؛ اضبط الوقت أو اضغط Escape</translation>
    </message>
    <message>
        <source>Clock running again, %1</source>
        <translation>عادت الساعة إلى العمل، %1</translation>
    </message>
    <message>
        <source>Time set to %1, clock running again</source>
        <translation>ضُبط الوقت على %1، وعادت الساعة إلى العمل</translation>
    </message>
    <message>
        <source>Time set to %1</source>
        <translation>ضُبط الوقت على %1</translation>
    </message>
    <message>
        <source>Clock running again</source>
        <translation>عادت الساعة إلى العمل</translation>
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
        <translation>الاستخدام: daywheel [--help | --version]
يفتح نافذة Daywheel: تقويم شهري وساعة عقارب يمكنها ضبط تاريخ النظام ووقته.
ليست له خيارات خاصة به؛ تنطبق خيارات Qt نفسها، مثل -platform xcb أو
-platform wayland و-display DISPLAY و-reverse.

  --help     اعرض هذه المساعدة واخرج
  --version  اعرض الإصدارة واخرج
</translation>
    </message>
    <message>
        <source>daywheel: write error: %1</source>
        <translation>daywheel: خطأ في الكتابة: %1</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>خيار غير معروف &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>معامل غير متوقع &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>&quot;RTL&quot; in a language written right to left, &quot;LTR&quot; in any other.</extracomment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>automatic time synchronisation is on. Turn it off in the system&apos;s date and time settings to set the clock by hand.</source>
        <translation>مزامنة الوقت التلقائية مفعّلة. عطّلها من إعدادات التاريخ والوقت في النظام لتضبط الساعة يدويًا.</translation>
    </message>
    <message>
        <source>you are not authorised to change it.</source>
        <translation>لست مخوّلًا بتغييرها.</translation>
    </message>
    <message>
        <source>the authorisation was cancelled.</source>
        <translation>أُلغي الاستيثاق.</translation>
    </message>
    <message>
        <source>the system&apos;s time service did not answer in time.</source>
        <translation>لم تستجب خدمة الوقت في النظام في الوقت المناسب.</translation>
    </message>
    <message>
        <source>the system does not accept this date and time.</source>
        <translation>لا يقبل النظام هذا التاريخ والوقت.</translation>
    </message>
    <message>
        <source>The system clock was not changed: %1</source>
        <translation>لم تُغيَّر ساعة النظام: %1</translation>
    </message>
    <message>
        <source>Automatic time synchronisation was turned off, but the system clock was not changed: %1</source>
        <translation>عُطّلت مزامنة الوقت التلقائية، لكن ساعة النظام لم تُغيَّر: %1</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1.</source>
        <translation>ردّت خدمة الوقت في النظام بـ %1.</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1 (%2).</source>
        <translation>ردّت خدمة الوقت في النظام بـ %1 (%2).</translation>
    </message>
    <message>
        <source>The system clock was not changed.</source>
        <translation>لم تُغيَّر ساعة النظام.</translation>
    </message>
    <message>
        <source>The system clock was set as asked.</source>
        <translation>ضُبطت ساعة النظام كما طُلب.</translation>
    </message>
    <message>
        <source>the system&apos;s time service stopped before it answered.</source>
        <translation>توقفت خدمة الوقت في النظام قبل أن تردّ.</translation>
    </message>
    <message>
        <source>the request for authorisation had no answer in time.</source>
        <translation>لم يُردّ على طلب الاستيثاق في الوقت المناسب.</translation>
    </message>
    <message>
        <source>the system did not finish turning it off in time. Try setting the clock again.</source>
        <translation>لم ينتهِ النظام من تعطيلها في الوقت المناسب. حاول ضبط الساعة مرة أخرى.</translation>
    </message>
    <message>
        <source>the system did not turn automatic time synchronisation off in time, and it is still on.</source>
        <translation>لم يعطّل النظام مزامنة الوقت التلقائية في الوقت المناسب، وما زالت مفعّلة.</translation>
    </message>
    <message>
        <source>The system clock was not changed, and whether automatic time synchronisation is still on could not be read: %1</source>
        <translation>لم تُغيَّر ساعة النظام، وتعذّرت معرفة ما إذا كانت مزامنة الوقت التلقائية ما زالت مفعّلة: %1</translation>
    </message>
    <message>
        <source>the connection to the system&apos;s time service was lost before it answered.</source>
        <translation>انقطع الاتصال بخدمة الوقت في النظام قبل أن تردّ.</translation>
    </message>
    <message>
        <source>The connection to the system&apos;s time service was lost before it answered, but the system clock shows the date and time that were asked for.</source>
        <translation>انقطع الاتصال بخدمة الوقت في النظام قبل أن تردّ، لكن ساعة النظام تعرض التاريخ والوقت المطلوبين.</translation>
    </message>
    <message>
        <source>you are not permitted to change it.</source>
        <translation>غير مسموح لك بتغييرها.</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the system&apos;s own words for a refusal</comment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Automatic time synchronisation is on, so the system keeps its own time and does not take one set by hand.

Turn it off and set the clock?</source>
        <translation>مزامنة الوقت التلقائية مفعّلة، لذا يحافظ النظام على وقته ولا يقبل وقتًا يُضبط يدويًا.

هل تريد تعطيلها وضبط الساعة؟</translation>
    </message>
    <message>
        <source>The clock is set, and automatic time synchronisation is now off.

To turn it on again, use the system&apos;s date and time settings, or run: timedatectl set-ntp true</source>
        <translation>ضُبطت الساعة، ومزامنة الوقت التلقائية معطّلة الآن.

لتفعيلها مجددًا، استخدم إعدادات التاريخ والوقت في النظام، أو شغّل: timedatectl set-ntp true</translation>
    </message>
    <message>
        <source>this time of day does not exist on that day, because the clocks go forward.</source>
        <translation>هذا الوقت غير موجود في ذلك اليوم، لأن الساعات تُقدَّم فيه.</translation>
    </message>
    <message>
        <source>this day does not exist in the system&apos;s time zone.</source>
        <translation>هذا اليوم غير موجود في المنطقة الزمنية للنظام.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time of day.</source>
        <translation>«%1» ليس وقتًا من اليوم.</translation>
    </message>
    <message>
        <source>Turn off and set</source>
        <translation>عطّل واضبط</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ألغِ</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>%1%2, %3</source>
        <extracomment>Read out once at start: the today line (&quot;Today &quot; and its date), then the time text.</extracomment>
        <translation>%1%2، %3</translation>
    </message>
    <message>
        <source>CLOCK</source>
        <translation>الساعة</translation>
    </message>
    <message>
        <source>Today </source>
        <translation>اليوم </translation>
    </message>
    <message>
        <source>Set as current date</source>
        <translation>اجعله التاريخ الحالي</translation>
    </message>
    <message>
        <source>Set the time</source>
        <translation>اضبط الوقت</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>أيام الأسبوع</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>الشهر</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>السنة</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>السنة السابقة</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>السنة التالية</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>الشهر السابق</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>الشهر التالي</translation>
    </message>
    <message>
        <source>Clock face</source>
        <translation>وجه الساعة</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>ساعة</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>دقيقة</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>ثانية</translation>
    </message>
    <message>
        <source>AM or PM</source>
        <translation>صباحًا أو مساءً</translation>
    </message>
</context>
</TS>
