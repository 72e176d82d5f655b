/*
 * Drives CheckCases with records that differ from one sound case in a single respect and compares
 * the problems as text. rules_data pairs each change with the exact lines expected, and rules
 * applies the change to a fresh record, so rows cannot influence each other. The list is compared
 * whole and in order: an extra problem fails a row just as a lacking one does. The two last tests
 * look at lists of cases instead, at the case index of each problem and at the count of cases with
 * errors.
 */
#include "surveillance/CaseCheck.h"

#include <QTest>
#include <functional>

namespace {

using Change = std::function<void(CaseRecord &)>;

// Handed to the check as the current time, so the results do not depend on the day of the run. It
// lies four days after the sound case's visit, which leaves room for dates past the visit that are
// not yet in the future.
const QDateTime kNow(QDate(2026, 3, 20), QTime(12, 0));

// A registered adult case that breaks no rule.
CaseRecord soundCase()
{
    // The fields agree with each other, so changing one may break a second rule. The identity
    // number carries the birth date in digits 7 to 14, 19900307, and ends in its check digit: the
    // weighted sum of the first 17 digits is 234, 234 mod 11 is 3, and remainder 3 stands for 9.
    CaseRecord c;
    c.registration = 101;
    c.card = QStringLiteral("202600001");
    c.outpatient = QStringLiteral("10517001");
    c.patient = QStringLiteral("王小明");
    c.birth = QStringLiteral("1990-03-07");
    c.idCard = QStringLiteral("440104199003071239");
    c.phone = QStringLiteral("13800138000");
    c.onset = QStringLiteral("2026-03-16 08:00");
    c.visit = QStringLiteral("2026-03-16 10:30");
    c.filled = QStringLiteral("2026-03-16 11:00");
    c.anySymptom = true;
    c.anyDiagnosis = true;
    c.foodAnswered = true;
    c.foods = {{QStringLiteral("白切鸡"), QStringLiteral("2026-03-15 19:00"), {}, {}, {}, {}, {}, {}}};
    c.specimenAnswered = true;
    c.specimens = {{QStringLiteral("粪便"), QStringLiteral("2026-03-16 11:00")}};
    return c;
}

// A child of 13 on the visit's day.
void child(CaseRecord &c)
{
    // The fourteenth birthday falls on the day after the visit of 2026-03-16. At kNow the patient
    // is already 14, so the rows built on this also show that age is not taken at the time of the
    // check. The identity number is changed along with the birth date and has a valid check digit,
    // so neither raises a problem.
    c.birth = QStringLiteral("2012-03-17");
    c.idCard = QStringLiteral("440104201203171234");
    c.guardian = QStringLiteral("王大明");
}

// Gives one line such as "错误 病例信息/联系电话 未填联系电话": severity, sheet and column, then the message.
QString shown(const CaseProblem &p)
{
    return SeverityText(p.severity) + u' ' + p.sheet + u'/' + p.column + u' ' + p.text;
}

}

// Lets QTest carry the function in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(Change)

// Every rule of the case check, each edge a fixture of its own: a sound
// case changed in one way, and the problems it must give, no more.
class TestCaseCheck : public QObject {
    Q_OBJECT

private slots:
    void rules_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("problems");
        // A row without a list of problems expects none at all.
        const auto row = [](const char *name, Change change, QStringList problems = {}) {
            QTest::newRow(name) << change << problems;
        };
        // Makes a change that overwrites one text field. Field and value are captured by copy,
        // because the change runs in rules(), after this function has returned.
        const auto set = [](QString CaseRecord::*field, const char *value) {
            return [field, value](CaseRecord &c) { c.*field = QString::fromUtf8(value); };
        };

        row("sound", [](CaseRecord &) {});
        // 身份证号码
        row("id check character X", set(&CaseRecord::idCard, "44010419900307101X"));
        // The weighted sum is 222 here and 222 mod 11 is 2, for which the check character is X;
        // both cases of the letter must pass.
        row("id check character x", set(&CaseRecord::idCard, "44010419900307101x"));
        row("id of 17 characters", set(&CaseRecord::idCard, "44010419900307123"),
            {"错误 病例信息/身份证号码 身份证号码应为18位（末位可为X），或15位数字的旧号"});
        row("id with a letter inside", set(&CaseRecord::idCard, "4401041990030712A9"),
            {"错误 病例信息/身份证号码 身份证号码应为18位（末位可为X），或15位数字的旧号"});
        // Only the last digit differs from the sound number, which ends in 9.
        row("id wrong check digit", set(&CaseRecord::idCard, "440104199003071238"),
            {"错误 病例信息/身份证号码 身份证号码的校验码不对"});
        // The check digit is right for the changed number (314 mod 11 is 6, giving 6), so the
        // region code is the only thing wrong.
        row("id unknown province", set(&CaseRecord::idCard, "990104199003071236"),
            {"错误 病例信息/身份证号码 身份证号码的前六位不是有效的地区码"});
        // 30 February, again with a matching check digit: 220 mod 11 is 0, giving 1.
        row("id birth date that does not exist", set(&CaseRecord::idCard, "440104199002301231"),
            {"错误 病例信息/身份证号码 身份证号码中的出生日期不存在"});
        // Changes the birth date and not the number, which keeps the check digit valid; the
        // problem is still reported at the number.
        row("id birth date not the birth date", set(&CaseRecord::birth, "1990-03-08"),
            {"错误 病例信息/身份证号码 身份证号码中的出生日期与出生日期不符"});
        row("id blanks around", set(&CaseRecord::idCard, " 440104199003071239 "));
        // The old form has a two-digit year, 900307 for 1990-03-07, and no check digit.
        row("old id of 15 digits", set(&CaseRecord::idCard, "440104900307123"));
        row("old id birth date not the birth date", set(&CaseRecord::idCard, "440104900308123"),
            {"错误 病例信息/身份证号码 身份证号码中的出生日期与出生日期不符"});
        row("old id birth date that does not exist", set(&CaseRecord::idCard, "440104900230123"),
            {"错误 病例信息/身份证号码 身份证号码中的出生日期不存在"});
        // Born exactly 14 years before the visit, one day earlier than child(): from that day on a
        // lacking number gives a hint, not an error.
        row("no id at 14 on the visit's day", [](CaseRecord &c) { c.birth = QStringLiteral("2012-03-16"); c.idCard.clear(); },
            {"提示 病例信息/身份证号码 患者已满14岁，未填身份证号码"});
        row("blank id of an adult", set(&CaseRecord::idCard, "   "), {"提示 病例信息/身份证号码 患者已满14岁，未填身份证号码"});
        row("no id at 13", [](CaseRecord &c) { child(c); c.idCard.clear(); });
        // 监护人姓名
        row("child with a guardian", child);
        // A lone blank counts as not filled in.
        row("child without a guardian", [](CaseRecord &c) { child(c); c.guardian = QStringLiteral(" "); },
            {"错误 病例信息/监护人姓名 患者未满14岁，未填监护人姓名"});
        row("adult without a guardian", set(&CaseRecord::guardian, ""));
        // 联系电话
        row("no phone", set(&CaseRecord::phone, ""), {"错误 病例信息/联系电话 未填联系电话"});
        row("mobile with +86", set(&CaseRecord::phone, "+86 13800138000"));
        // Full-width digits count like ASCII ones.
        row("full-width mobile", set(&CaseRecord::phone, "１３８００１３８０００"));
        row("landline with hyphen", set(&CaseRecord::phone, "020-83001234"));
        row("landline in brackets", set(&CaseRecord::phone, "(0755)8300123"));
        row("landline with extension", set(&CaseRecord::phone, "0571-88001234-801"));
        row("landline without area code", set(&CaseRecord::phone, "83001234"),
            {"错误 病例信息/联系电话 联系电话既不是手机号码，也不是带区号的固定电话"});
        row("mobile of 10 digits", set(&CaseRecord::phone, "1380013800"),
            {"错误 病例信息/联系电话 联系电话既不是手机号码，也不是带区号的固定电话"});
        row("mobile starting 12", set(&CaseRecord::phone, "12800138000"),
            {"错误 病例信息/联系电话 联系电话既不是手机号码，也不是带区号的固定电话"});
        // Time order
        row("onset on the birth day", [](CaseRecord &c) { c.birth = QStringLiteral("2026-03-16"); c.idCard.clear(); c.guardian = QStringLiteral("王大明"); });
        // The identity number goes because its date in 1990 would add a problem, and a guardian is
        // named because the patient is now a child.
        row("onset before birth", [](CaseRecord &c) { c.birth = QStringLiteral("2026-03-17"); c.idCard.clear(); c.guardian = QStringLiteral("王大明"); },
            {"错误 病例信息/发病时间 发病时间早于出生日期"});
        // Equal times are in order; one minute less, 07:59 in the next row, is an error.
        row("visit at the onset", set(&CaseRecord::visit, "2026-03-16 08:00"));
        row("visit before onset", set(&CaseRecord::visit, "2026-03-16 07:59"), {"错误 病例信息/就诊时间 就诊时间早于发病时间"});
        row("filled before visit", set(&CaseRecord::filled, "2026-03-16 10:29"), {"错误 病例信息/填表时间 填表时间早于就诊时间"});
        row("filled now", set(&CaseRecord::filled, "2026-03-20 12:00"));
        row("filled in the future", set(&CaseRecord::filled, "2026-03-20 12:01"), {"错误 病例信息/填表时间 填表时间晚于当前时间"});
        // The specimens must go, as the one of 16 March would precede the new onset. The expected
        // list also fixes the order: the filling time is reported before onset and visit.
        row("onset and visit in the future", [](CaseRecord &c) {
            c.onset = QStringLiteral("2026-03-21 08:00");
            c.visit = QStringLiteral("2026-03-21 09:00");
            c.filled = QStringLiteral("2026-03-21 10:00");
            c.foods.clear();
            c.specimens.clear();
            c.foodAnswered = c.specimenAnswered = false;
        }, {"错误 病例信息/填表时间 填表时间晚于当前时间", "错误 病例信息/发病时间 发病时间晚于当前时间",
            "错误 病例信息/就诊时间 就诊时间晚于当前时间"});
        row("death at the onset", set(&CaseRecord::death, "2026-03-16 08:00"));
        row("death before onset", set(&CaseRecord::death, "2026-03-16 07:00"), {"错误 病例信息/死亡时间 死亡时间早于发病时间"});
        row("death in the future", set(&CaseRecord::death, "2026-03-21 07:00"), {"错误 病例信息/死亡时间 死亡时间晚于当前时间"});
        // Completeness
        row("no symptom", [](CaseRecord &c) { c.anySymptom = false; }, {"错误 症状信息/症状名称 没有勾选任何症状"});
        row("no diagnosis", [](CaseRecord &c) { c.anyDiagnosis = false; }, {"错误 初步诊断/诊断结果 没有初步诊断"});
        row("foods answered yes, none", [](CaseRecord &c) { c.foods.clear(); },
            {"错误 暴露信息/食品名称 怀疑进食了某些食品（答“是”），但没有填写食品"});
        row("foods answered no, none", [](CaseRecord &c) { c.foods.clear(); c.foodAnswered = false; });
        row("specimens answered yes, none", [](CaseRecord &c) { c.specimens.clear(); },
            {"错误 标本信息/标本类型 采集了生物标本（答“是”），但没有填写标本"});
        row("specimens answered no, none", [](CaseRecord &c) { c.specimens.clear(); c.specimenAnswered = false; });
        // Foods
        row("food without a name", [](CaseRecord &c) { c.foods[0].name = QStringLiteral(" "); },
            {"错误 暴露信息/食品名称 有一种食品没有填写名称"});
        row("food without a time", [](CaseRecord &c) { c.foods[0].eatenAt.clear(); },
            {"错误 暴露信息/进食时间 食品“白切鸡”没有填写进食时间"});
        row("food eaten at the onset", [](CaseRecord &c) { c.foods[0].eatenAt = c.onset; });
        row("food eaten after the onset", [](CaseRecord &c) { c.foods[0].eatenAt = QStringLiteral("2026-03-16 08:01"); },
            {"错误 暴露信息/进食时间 食品“白切鸡”的进食时间晚于发病时间"});
        // 30 days before 2026-03-16 08:00 is 2026-02-14 08:00, February having 28 days. Exactly 30
        // days passes; a minute more gives a hint.
        row("food eaten 30 days before", [](CaseRecord &c) { c.foods[0].eatenAt = QStringLiteral("2026-02-14 08:00"); });
        row("food eaten over 30 days before", [](CaseRecord &c) { c.foods[0].eatenAt = QStringLiteral("2026-02-14 07:59"); },
            {"提示 暴露信息/进食时间 食品“白切鸡”的进食时间早于发病时间30天以上"});
        // One time can break two rules, and each is reported. The sound first food stays in the
        // list and adds nothing.
        row("second food eaten in the future", [](CaseRecord &c) {
            c.foods.append({QStringLiteral("凉皮"), QStringLiteral("2026-03-21 08:00"), {}, {}, {}, {}, {}, {}});
        }, {"错误 暴露信息/进食时间 食品“凉皮”的进食时间晚于发病时间", "错误 暴露信息/进食时间 食品“凉皮”的进食时间晚于当前时间"});
        // Specimens
        row("specimen at the onset", [](CaseRecord &c) { c.specimens[0].takenAt = c.onset; });
        row("specimen before the onset", [](CaseRecord &c) { c.specimens[0].takenAt = QStringLiteral("2026-03-16 07:59"); },
            {"错误 标本信息/采样日期 标本“粪便”的采样时间早于发病时间"});
        row("specimen in the future", [](CaseRecord &c) { c.specimens[0].takenAt = QStringLiteral("2026-03-20 12:01"); },
            {"错误 标本信息/采样日期 标本“粪便”的采样时间晚于当前时间"});
        // A visit without registration: nothing but that.
        row("waiting visit", [](CaseRecord &c) { c.registration = 0; c.anySymptom = false; c.phone.clear(); },
            {"提示 病例信息/门诊号 就诊尚未登记，病例信息只有挂号时的资料"});
    }

    void rules()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, problems);
        CaseRecord c = soundCase();
        change(c);
        QStringList found;
        for (const CaseProblem &p : CheckCases({c}, kNow)) {
            // The index is the position in the list passed in, which holds one case.
            QCOMPARE(p.caseIndex, 0);
            found << shown(p);
        }
        QCOMPARE(found, problems);
    }

    // Problems come case by case, and a case counts once however many errors it has.
    void casesWithErrors()
    {
        CaseRecord hinted = soundCase(), broken = soundCase();
        hinted.idCard.clear();
        broken.anySymptom = broken.anyDiagnosis = false;
        // The broken cases at 1 and 3 give two errors each and the one at 2 only a hint, hence
        // five problems but two cases with errors.
        const QList<CaseProblem> problems = CheckCases({soundCase(), broken, hinted, broken}, kNow);
        QList<int> cases;
        for (const CaseProblem &p : problems) cases << p.caseIndex;
        QCOMPARE(cases, (QList<int>{1, 1, 2, 3, 3}));
        QCOMPARE(CasesWithErrors(problems), 2);
    }

    // A year's cases, checked in parts side by side, keep that order too.
    void manyCasesInOrder()
    {
        CaseRecord broken = soundCase();
        broken.anySymptom = false;
        // Broken cases stand at 0, 1111 and so on up to 19998, 19 in all, so problems come from
        // all along the list and a mix-up in joining the parts would show.
        QList<CaseRecord> cases(20001, soundCase());
        QList<int> expected;
        for (int i = 0; i < cases.size(); i += 1111) {
            cases[i] = broken;
            expected << i;
        }
        QList<int> found;
        for (const CaseProblem &p : CheckCases(cases, kNow)) found << p.caseIndex;
        QCOMPARE(found, expected);
    }
};

QTEST_GUILESS_MAIN(TestCaseCheck)
#include "tst_casecheck.moc"
