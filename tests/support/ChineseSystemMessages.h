#pragma once

#include <QByteArray>

#include <clocale>
#include <string>

// The C library tells its reasons in Chinese within the scope, as on a
// Chinese desktop, where its messages are installed (libc-l10n); in
// English otherwise. The test process's locale is "C", in which the C
// library speaks nothing else.
class ChineseSystemMessages {
public:
    ChineseSystemMessages() : language(qgetenv("LANGUAGE")), messages(std::setlocale(LC_MESSAGES, nullptr))
    {
        qputenv("LANGUAGE", "zh_CN");
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    ChineseSystemMessages(const ChineseSystemMessages &) = delete;
    ChineseSystemMessages &operator=(const ChineseSystemMessages &) = delete;
    ~ChineseSystemMessages()
    {
        std::setlocale(LC_MESSAGES, messages.c_str());
        if (language.isNull()) qunsetenv("LANGUAGE");
        else qputenv("LANGUAGE", language);
    }

private:
    QByteArray language;
    std::string messages;
};
