/*
 * Tests cases against tables of rules and turns each broken rule into a CaseProblem with the
 * case's index, severity, sheet, column and text. CheckCases cuts the list into contiguous parts
 * and gives each part a thread, a Checker and a result list of its own; joining the lists in part
 * order keeps the problems in case order. For a registered case the Checker derives CaseFacts
 * once, runs the case rules on them, then the item rules on each food and each specimen. A case
 * without a registration gets one hint and no further rule.
 */
#include "surveillance/CaseCheck.h"

#include "surveillance/ContactPhone.h"
#include "surveillance/IdCardNumber.h"
#include "surveillance/SheetTime.h"

#include <QSet>
#include <QThread>
#include <algorithm>
#include <optional>
#include <thread>
#include <vector>

namespace {

// The two age rules split here: at 13 a missing guardian is an error, at 14 a missing identity
// number is a hint.
constexpr int kAdultAge = 14;
constexpr SheetMinute kLongestIncubation = 30 * kMinutesPerDay;

const char kCases[] = "病例信息";
const char kSymptoms[] = "症状信息";
const char kDiagnoses[] = "初步诊断";
const char kExposures[] = "暴露信息";
const char kSpecimens[] = "标本信息";

using Minute = std::optional<SheetMinute>;

// What the rules compare, read once per case.
struct CaseFacts {
    // A reference, so the facts must not outlive the case they were read from.
    const CaseRecord &c;
    SheetMinute now;
    // Empty when the text gives no time; before() and future() then find nothing to complain
    // about.
    Minute filled, onset, visit, death, birth;
    IdCardNumber id;
    std::optional<int> age; // on the visit's day, else today

    CaseFacts(const CaseRecord &c, SheetMinute now)
        : c(c), now(now), filled(MinuteOf(c.filled)), onset(MinuteOf(c.onset)), visit(MinuteOf(c.visit)),
          death(MinuteOf(c.death)), birth(MinuteOf(c.birth)), id(ReadIdCardNumber(QStringView(c.idCard).trimmed()))
    {
        // Done in the body because the age depends on visit. Without a birth date age stays empty
        // and neither age rule applies. A SheetMinute counts from Julian day 0, so the division
        // drops the time of day: 3542400510 is day 2460000 at 08:30, and 3542400510 / 1440 gives
        // 2460000.
        const std::optional<QDate> born = DayOf(c.birth);
        const QDate today = QDate::fromJulianDay(now / kMinutesPerDay);
        if (born) age = AgeOn(*born, visit ? QDate::fromJulianDay(*visit / kMinutesPerDay) : today);
    }
};

template <typename Record>
struct ItemFacts {
    const Record &item;
    Minute at;
};

// Blanks alone count as not filled.
bool filled(const QString &text)
{
    return !text.trimmed().isEmpty();
}

// Both known and the first before the second.
bool before(const Minute &first, const Minute &second)
{
    // Strict, so equal times pass: a visit in the same minute as the onset breaks no rule.
    return first && second && *first < *second;
}

bool future(const Minute &time, SheetMinute now)
{
    return time && *time > now;
}

bool idFilled(const CaseFacts &f)
{
    return filled(f.c.idCard);
}

// The birth date inside the number, "YYYY-MM-DD" as the sheet writes 出生日期.
QString idBirth(const CaseFacts &f)
{
    return f.id.birth.toString(QStringLiteral("yyyy-MM-dd"));
}

// A rule is a row of data with a test that returns true when the case breaks it. The test is a
// plain function pointer, so its lambda cannot capture; whatever it needs has to be in CaseFacts.
struct CaseRule {
    Severity severity;
    const char *sheet, *column, *text;
    bool (*broken)(const CaseFacts &);
};

// Table order is the order of a case's problems. The tests are independent and several may report
// the same column, so the identity number rules carry guards: a malformed number gets the format
// error but not the check digit, area or nonexistent birth date errors as well.
const CaseRule kCaseRules[] = {
    {Severity::Error, kCases, "身份证号码", "身份证号码应为18位（末位可为X），或15位数字的旧号",
     [](const CaseFacts &f) { return idFilled(f) && !f.id.wellFormed; }},
    {Severity::Error, kCases, "身份证号码", "身份证号码的校验码不对",
     [](const CaseFacts &f) { return idFilled(f) && f.id.wellFormed && !f.id.checkDigitRight; }},
    {Severity::Error, kCases, "身份证号码", "身份证号码的前六位不是有效的地区码",
     [](const CaseFacts &f) { return idFilled(f) && f.id.wellFormed && !f.id.knownArea; }},
    {Severity::Error, kCases, "身份证号码", "身份证号码中的出生日期不存在",
     [](const CaseFacts &f) { return idFilled(f) && f.id.wellFormed && !f.id.birth.isValid(); }},
    {Severity::Error, kCases, "身份证号码", "身份证号码中的出生日期与出生日期不符",
     [](const CaseFacts &f) { return idFilled(f) && f.id.birth.isValid() && idBirth(f) != f.c.birth; }},
    {Severity::Hint, kCases, "身份证号码", "患者已满14岁，未填身份证号码",
     [](const CaseFacts &f) { return !idFilled(f) && f.age && *f.age >= kAdultAge; }},
    {Severity::Error, kCases, "监护人姓名", "患者未满14岁，未填监护人姓名",
     [](const CaseFacts &f) { return !filled(f.c.guardian) && f.age && *f.age < kAdultAge; }},
    {Severity::Error, kCases, "联系电话", "未填联系电话", [](const CaseFacts &f) { return !filled(f.c.phone); }},
    {Severity::Error, kCases, "联系电话", "联系电话既不是手机号码，也不是带区号的固定电话",
     [](const CaseFacts &f) { return filled(f.c.phone) && !IsContactPhone(f.c.phone); }},
    {Severity::Error, kCases, "发病时间", "发病时间早于出生日期", [](const CaseFacts &f) { return before(f.onset, f.birth); }},
    {Severity::Error, kCases, "就诊时间", "就诊时间早于发病时间", [](const CaseFacts &f) { return before(f.visit, f.onset); }},
    {Severity::Error, kCases, "填表时间", "填表时间早于就诊时间", [](const CaseFacts &f) { return before(f.filled, f.visit); }},
    {Severity::Error, kCases, "填表时间", "填表时间晚于当前时间", [](const CaseFacts &f) { return future(f.filled, f.now); }},
    {Severity::Error, kCases, "发病时间", "发病时间晚于当前时间", [](const CaseFacts &f) { return future(f.onset, f.now); }},
    {Severity::Error, kCases, "就诊时间", "就诊时间晚于当前时间", [](const CaseFacts &f) { return future(f.visit, f.now); }},
    {Severity::Error, kCases, "死亡时间", "死亡时间晚于当前时间", [](const CaseFacts &f) { return future(f.death, f.now); }},
    {Severity::Error, kCases, "死亡时间", "死亡时间早于发病时间", [](const CaseFacts &f) { return before(f.death, f.onset); }},
    {Severity::Error, kSymptoms, "症状名称", "没有勾选任何症状", [](const CaseFacts &f) { return !f.c.anySymptom; }},
    {Severity::Error, kDiagnoses, "诊断结果", "没有初步诊断", [](const CaseFacts &f) { return !f.c.anyDiagnosis; }},
    {Severity::Error, kExposures, "食品名称", "怀疑进食了某些食品（答“是”），但没有填写食品",
     [](const CaseFacts &f) { return f.c.foodAnswered && f.c.foods.isEmpty(); }},
    {Severity::Error, kSpecimens, "标本类型", "采集了生物标本（答“是”），但没有填写标本",
     [](const CaseFacts &f) { return f.c.specimenAnswered && f.c.specimens.isEmpty(); }},
};

// A rule over each food or specimen of a case; its text names the item with %1.
template <typename Record>
struct ItemRule {
    // The test also receives the case's facts, since an item's time is judged against the onset
    // and the current time.
    Severity severity;
    const char *sheet, *column, *text;
    bool (*broken)(const ItemFacts<Record> &, const CaseFacts &);
};

// A food without a time gets the missing time error alone of the four time rules, because the
// comparisons need a known time.
const ItemRule<FoodRecord> kFoodRules[] = {
    {Severity::Error, kExposures, "食品名称", "有一种食品没有填写名称",
     [](const ItemFacts<FoodRecord> &food, const CaseFacts &) { return !filled(food.item.name); }},
    {Severity::Error, kExposures, "进食时间", "食品“%1”没有填写进食时间",
     [](const ItemFacts<FoodRecord> &food, const CaseFacts &) { return !food.at; }},
    {Severity::Error, kExposures, "进食时间", "食品“%1”的进食时间晚于发病时间",
     [](const ItemFacts<FoodRecord> &food, const CaseFacts &f) { return before(f.onset, food.at); }},
    {Severity::Hint, kExposures, "进食时间", "食品“%1”的进食时间早于发病时间30天以上",
     [](const ItemFacts<FoodRecord> &food, const CaseFacts &f) {
         // Exactly 30 days, 43200 minutes, still passes; 43201 gives the hint. Food eaten after
         // the onset makes the difference negative, so this hint never joins the error of the rule
         // above.
         return food.at && f.onset && *f.onset - *food.at > kLongestIncubation;
     }},
    {Severity::Error, kExposures, "进食时间", "食品“%1”的进食时间晚于当前时间",
     [](const ItemFacts<FoodRecord> &food, const CaseFacts &f) { return future(food.at, f.now); }},
};

// No rule asks for a missing sampling time; such a specimen passes both comparisons.
const ItemRule<SpecimenRecord> kSpecimenRules[] = {
    {Severity::Error, kSpecimens, "采样日期", "标本“%1”的采样时间早于发病时间",
     [](const ItemFacts<SpecimenRecord> &specimen, const CaseFacts &f) { return before(specimen.at, f.onset); }},
    {Severity::Error, kSpecimens, "采样日期", "标本“%1”的采样时间晚于当前时间",
     [](const ItemFacts<SpecimenRecord> &specimen, const CaseFacts &f) { return future(specimen.at, f.now); }},
};

// A visit that has no registration yet reaches the case sheet with the visit's data alone: the
// workbook has such rows by design when waiting visits are exported, so this is worth a look only.
const CaseRule kUnregistered{Severity::Hint, kCases, "门诊号", "就诊尚未登记，病例信息只有挂号时的资料", nullptr};

// The timeOf and nameOf overloads let checkItems treat foods and specimens alike. They must be
// declared before that template, or its calls would not find them.
Minute timeOf(const FoodRecord &food)
{
    return MinuteOf(food.eatenAt);
}

Minute timeOf(const SpecimenRecord &specimen)
{
    return MinuteOf(specimen.takenAt);
}

QString nameOf(const FoodRecord &food)
{
    return food.name.trimmed();
}

QString nameOf(const SpecimenRecord &specimen)
{
    return specimen.type.trimmed();
}

// Appends to a list owned by the caller, which must outlive it. caseIndex is state between Check
// and report, so one Checker must not serve two threads.
class Checker {
public:
    explicit Checker(QList<CaseProblem> &problems) : problems(problems) {}

    void Check(int index, const CaseRecord &c, SheetMinute now)
    {
        caseIndex = index;
        // The other rules would report gaps that only registration can fill. kUnregistered has a
        // null test, so it is reported directly and must not be put into a table that the loops
        // run through.
        if (c.registration == 0) {
            report(kUnregistered, QString());
            return;
        }
        const CaseFacts facts(c, now);
        for (const CaseRule &rule : kCaseRules)
            if (rule.broken(facts)) report(rule, QString());
        checkItems(c.foods, kFoodRules, facts);
        checkItems(c.specimens, kSpecimenRules, facts);
    }

private:
    // A template because CaseRule and ItemRule are separate types that share the four members used
    // here.
    template <typename Rule>
    void report(const Rule &rule, const QString &item)
    {
        QString text = QString::fromUtf8(rule.text);
        // Only item rules have a placeholder; case rules pass an empty item. A blank name is shown
        // as （未填）, so the sentence still reads.
        if (text.contains(u"%1")) text = text.arg(item.isEmpty() ? QStringLiteral("（未填）") : item);
        problems.append({caseIndex, rule.severity, QString::fromUtf8(rule.sheet), QString::fromUtf8(rule.column), text});
    }

    // N is deduced from the table, so a new row needs no count changed.
    template <typename Record, size_t N>
    void checkItems(const QList<Record> &items, const ItemRule<Record> (&rules)[N], const CaseFacts &facts)
    {
        // Items outside, rules inside: all problems of one food stand together before those of the
        // next.
        for (const Record &item : items) {
            const ItemFacts<Record> itemFacts{item, timeOf(item)};
            for (const ItemRule<Record> &rule : rules)
                if (rule.broken(itemFacts, facts)) report(rule, nameOf(item));
        }
    }

    QList<CaseProblem> &problems;
    int caseIndex = -1;
};

}

QString SeverityText(Severity severity)
{
    return severity == Severity::Error ? QStringLiteral("错误") : QStringLiteral("提示");
}

// Many cases are checked in parts side by side; the rules read nothing but the case.
QList<CaseProblem> CheckCases(const QList<CaseRecord> &cases, const QDateTime &now)
{
    constexpr qsizetype kCasesPerPart = 4000;
    const SheetMinute nowMinute = MinuteOf(now);
    // Up to 7999 cases make one part and start no thread; 12001 make three where the cores allow.
    // The lower bound of 1 keeps an empty list from dividing by zero parts.
    const qsizetype parts = std::clamp<qsizetype>(cases.size() / kCasesPerPart, 1, QThread::idealThreadCount());
    // Sized before any thread starts and not resized after, so each thread fills its own element
    // without a lock.
    std::vector<QList<CaseProblem>> found(static_cast<size_t>(parts));
    const auto check = [&](qsizetype part) {
        Checker checker(found[size_t(part)]);
        // Each part ends where the next begins, whatever the remainder: 12001 cases in three parts
        // split at 4000 and 8000, the last taking 4001. The index stays that of the whole list.
        for (qsizetype i = cases.size() * part / parts; i < cases.size() * (part + 1) / parts; ++i)
            checker.Check(int(i), cases.at(i), nowMinute);
    };
    std::vector<std::thread> others;
    for (qsizetype part = 1; part < parts; ++part) others.emplace_back(check, part);
    // The calling thread takes the first part itself.
    check(0);
    // The threads refer to local variables here, so all must end before found is read or the
    // function returns.
    for (std::thread &t : others) t.join();
    QList<CaseProblem> problems;
    for (QList<CaseProblem> &part : found) problems.append(std::move(part));
    return problems;
}

int CasesWithErrors(const QList<CaseProblem> &problems)
{
    QSet<int> cases;
    // A set, because one case may have several errors; hints do not count.
    for (const CaseProblem &p : problems)
        if (p.severity == Severity::Error) cases.insert(p.caseIndex);
    return int(cases.size());
}
