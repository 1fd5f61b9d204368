<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Calendar</name>
    <message>
        <source>Today, already the date</source>
        <translation>今天，已是当前日期</translation>
    </message>
    <message>
        <source>%1 %2 selected</source>
        <comment>day of the month, the page</comment>
        <translation>已选择%2%1日</translation>
    </message>
    <message>
        <source>Select a date</source>
        <translation>请选择日期</translation>
    </message>
    <message>
        <source>Year specified is less than supported</source>
        <translation>指定的年份早于支持的范围</translation>
    </message>
    <message>
        <source>Year specified is more than supported</source>
        <translation>指定的年份晚于支持的范围</translation>
    </message>
    <message>
        <source>Date set to %1 %2 %3</source>
        <comment>day of the month, month name, year</comment>
        <translation>日期已设置为%3年%2%1日</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>the page: month name, year</comment>
        <translation>%2年%1</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <comment>a day: weekday, day of the month, the page</comment>
        <translation>%3%2日 %1</translation>
    </message>
    <message>
        <source>%1, today</source>
        <comment>a day</comment>
        <translation>%1，今天</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <comment>a day</comment>
        <translation>%1，已选择</translation>
    </message>
</context>
<context>
    <name>Clock</name>
    <message>
        <source>Clock stopped; set the time or press Escape</source>
        <translation>时钟已停止；请设置时间或按 Esc 键</translation>
    </message>
    <message>
        <source>Clock running again, %1</source>
        <translation>时钟已恢复走动，%1</translation>
    </message>
    <message>
        <source>Time set to %1, clock running again</source>
        <translation>时间已设置为 %1，时钟已恢复走动</translation>
    </message>
    <message>
        <source>Time set to %1</source>
        <translation>时间已设置为 %1</translation>
    </message>
    <message>
        <source>Clock running again</source>
        <translation>时钟已恢复走动</translation>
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
        <translation>用法：daywheel [--help | --version]
打开 Daywheel 的窗口：一个月历和一个可以设置系统日期和时间的模拟时钟。
它没有自己的选项；Qt 自身的选项适用，例如 -platform xcb 或 -platform wayland、
-display DISPLAY 和 -reverse。

  --help     显示此帮助并退出
  --version  显示版本并退出
</translation>
    </message>
    <message>
        <source>daywheel: write error: %1</source>
        <translation>daywheel：写入错误：%1</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>未知选项“%1”</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>意外的参数“%1”</translation>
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
        <translation>自动时间同步已开启。要手动设置时钟，请在系统的日期和时间设置中将其关闭。</translation>
    </message>
    <message>
        <source>you are not authorised to change it.</source>
        <translation>您无权更改它。</translation>
    </message>
    <message>
        <source>the authorisation was cancelled.</source>
        <translation>认证已取消。</translation>
    </message>
    <message>
        <source>the system&apos;s time service did not answer in time.</source>
        <translation>系统的时间服务未及时响应。</translation>
    </message>
    <message>
        <source>the system does not accept this date and time.</source>
        <translation>系统不接受此日期和时间。</translation>
    </message>
    <message>
        <source>The system clock was not changed: %1</source>
        <translation>系统时钟未更改：%1</translation>
    </message>
    <message>
        <source>Automatic time synchronisation was turned off, but the system clock was not changed: %1</source>
        <translation>自动时间同步已关闭，但系统时钟未更改：%1</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1.</source>
        <translation>系统的时间服务回复了 %1。</translation>
    </message>
    <message>
        <source>the system&apos;s time service answered %1 (%2).</source>
        <translation>系统的时间服务回复了 %1（%2）。</translation>
    </message>
    <message>
        <source>The system clock was not changed.</source>
        <translation>系统时钟未更改。</translation>
    </message>
    <message>
        <source>The system clock was set as asked.</source>
        <translation>系统时钟已按要求设置。</translation>
    </message>
    <message>
        <source>the system&apos;s time service stopped before it answered.</source>
        <translation>系统的时间服务在响应前停止了。</translation>
    </message>
    <message>
        <source>the request for authorisation had no answer in time.</source>
        <translation>认证请求未及时得到回复。</translation>
    </message>
    <message>
        <source>the system did not finish turning it off in time. Try setting the clock again.</source>
        <translation>系统未能及时将其关闭。请再次尝试设置时钟。</translation>
    </message>
    <message>
        <source>the system did not turn automatic time synchronisation off in time, and it is still on.</source>
        <translation>系统未能及时关闭自动时间同步，它仍处于开启状态。</translation>
    </message>
    <message>
        <source>The system clock was not changed, and whether automatic time synchronisation is still on could not be read: %1</source>
        <translation>系统时钟未更改，且无法读取自动时间同步是否仍处于开启状态：%1</translation>
    </message>
    <message>
        <source>the connection to the system&apos;s time service was lost before it answered.</source>
        <translation>与系统时间服务的连接在其响应前断开了。</translation>
    </message>
    <message>
        <source>The connection to the system&apos;s time service was lost before it answered, but the system clock shows the date and time that were asked for.</source>
        <translation>与系统时间服务的连接在其响应前断开了，但系统时钟显示的是所要求的日期和时间。</translation>
    </message>
    <message>
        <source>you are not permitted to change it.</source>
        <translation>不允许您更改它。</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the system&apos;s own words for a refusal</comment>
        <translation>%1。</translation>
    </message>
    <message>
        <source>Automatic time synchronisation is on, so the system keeps its own time and does not take one set by hand.

Turn it off and set the clock?</source>
        <translation>自动时间同步已开启，因此系统会保持自己的时间，不接受手动设置的时间。

要关闭它并设置时钟吗？</translation>
    </message>
    <message>
        <source>The clock is set, and automatic time synchronisation is now off.

To turn it on again, use the system&apos;s date and time settings, or run: timedatectl set-ntp true</source>
        <translation>时钟已设置，自动时间同步现已关闭。

要重新开启它，请使用系统的日期和时间设置，或运行：timedatectl set-ntp true</translation>
    </message>
    <message>
        <source>this time of day does not exist on that day, because the clocks go forward.</source>
        <translation>由于当天时钟拨快，那天不存在这个时刻。</translation>
    </message>
    <message>
        <source>this day does not exist in the system&apos;s time zone.</source>
        <translation>系统的时区中不存在这一天。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time of day.</source>
        <translation>“%1”不是一个时刻。</translation>
    </message>
    <message>
        <source>Turn off and set</source>
        <translation>关闭并设置</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>%1%2, %3</source>
        <extracomment>Read out once at start: the today line (&quot;Today &quot; and its date), then the time text.</extracomment>
        <translation>%1%2，%3</translation>
    </message>
    <message>
        <source>CLOCK</source>
        <translation>时钟</translation>
    </message>
    <message>
        <source>Today </source>
        <translation>今天 </translation>
    </message>
    <message>
        <source>Set as current date</source>
        <translation>设为当前日期</translation>
    </message>
    <message>
        <source>Set the time</source>
        <translation>设置时间</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>星期</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>上一年</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>下一年</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>上个月</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>下个月</translation>
    </message>
    <message>
        <source>Clock face</source>
        <translation>表盘</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>时</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>AM or PM</source>
        <translation>上午或下午</translation>
    </message>
</context>
</TS>
