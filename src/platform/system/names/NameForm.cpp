/*
 * Reduces a company name to a comparison form by running a fixed chain of folding steps and then
 * splitting off up to two leading place names. nameLikeness compares two names by that form. To
 * explain a match, it reruns the chain once per step with that step left out; any step without
 * which the two forms no longer match is named as a difference, and so is a differing place.
 */
#include "platform/system/names/NameForm.h"

#include "platform/system/names/Simplified.h"


using namespace Qt::StringLiterals;

namespace names {

namespace {

// Provinces, regions and the cities customers most often carry in their names.
const QStringList &places()
{
    static const QStringList all = [] {
        QStringList list{
            u"北京"_s, u"天津"_s, u"上海"_s, u"重庆"_s, u"河北"_s, u"山西"_s, u"辽宁"_s, u"吉林"_s, u"黑龙江"_s,
            u"江苏"_s, u"浙江"_s, u"安徽"_s, u"福建"_s, u"江西"_s, u"山东"_s, u"河南"_s, u"湖北"_s, u"湖南"_s,
            u"广东"_s, u"海南"_s, u"四川"_s, u"贵州"_s, u"云南"_s, u"陕西"_s, u"甘肃"_s, u"青海"_s, u"台湾"_s,
            u"内蒙古"_s, u"广西"_s, u"西藏"_s, u"宁夏"_s, u"新疆"_s, u"香港"_s, u"澳门"_s,
            u"深圳"_s, u"广州"_s, u"杭州"_s, u"南京"_s, u"苏州"_s, u"武汉"_s, u"成都"_s, u"西安"_s, u"郑州"_s,
            u"长沙"_s, u"沈阳"_s, u"大连"_s, u"青岛"_s, u"济南"_s, u"厦门"_s, u"福州"_s, u"宁波"_s, u"无锡"_s,
            u"合肥"_s, u"南昌"_s, u"昆明"_s, u"贵阳"_s, u"南宁"_s, u"海口"_s, u"三亚"_s, u"石家庄"_s, u"太原"_s,
            u"呼和浩特"_s, u"长春"_s, u"哈尔滨"_s, u"兰州"_s, u"西宁"_s, u"银川"_s, u"乌鲁木齐"_s, u"拉萨"_s,
            u"东莞"_s, u"佛山"_s, u"珠海"_s, u"中山"_s, u"惠州"_s, u"汕头"_s, u"江门"_s, u"温州"_s, u"绍兴"_s,
            u"嘉兴"_s, u"金华"_s, u"台州"_s, u"常州"_s, u"南通"_s, u"扬州"_s, u"徐州"_s, u"烟台"_s, u"潍坊"_s,
            u"临沂"_s, u"泉州"_s, u"漳州"_s, u"洛阳"_s, u"宜昌"_s, u"襄阳"_s, u"株洲"_s, u"岳阳"_s, u"绵阳"_s,
            u"柳州"_s, u"桂林"_s, u"保定"_s, u"唐山"_s, u"廊坊"_s, u"邯郸"_s, u"包头"_s, u"鞍山"_s, u"大庆"_s,
            u"芜湖"_s, u"九江"_s, u"赣州"_s, u"遵义"_s, u"大理"_s};
        // longest first, so 黑龙江 is tried before a shorter name it starts with
        std::stable_sort(list.begin(), list.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        return list;
    }();
    return all;
}

const QStringList &placeSuffixes()
{
    // Longer suffixes come first and the first match wins, so 壮族自治区 is taken whole rather than as
    // 自治区.
    static const QStringList all{u"壮族自治区"_s, u"回族自治区"_s, u"维吾尔自治区"_s, u"特别行政区"_s,
                                 u"自治区"_s, u"省"_s, u"市"_s};
    return all;
}

// Longest first; 分公司 is a difference and never loses its 公司.
const QStringList &legalForms()
{
    static const QStringList all{u"股份有限公司"_s, u"有限责任公司"_s, u"有限公司"_s, u"股份公司"_s,
                                 u"集团公司"_s, u"公司"_s, u"集团"_s};
    return all;
}

// Each step folds one kind of difference; the names of the steps make the likeness reason.
struct Step
{
    const char16_t *what;
    QString (*apply)(const QString &);
};

QString foldWidth(const QString &s) { return s.normalized(QString::NormalizationForm_KC); }
QString foldCase(const QString &s) { return s.toCaseFolded(); }
QString dropSpaces(const QString &s)
{
    QString out;
    for (QChar c : s)
        if (!c.isSpace())
            out += c;
    return out;
}
QString dropLegalForm(const QString &s)
{
    QString out = s;
    out.remove(u"(集团)"_s);
    out.remove(u"（集团）"_s);
    // Forms are stripped repeatedly: 甲乙集团有限公司 loses 有限公司 and then 集团, leaving 甲乙.
    for (bool again = true; again;) {
        again = false;
        // Checked before every pass, so stripping stops as soon as the name ends in 分公司.
        if (out.endsWith(u"分公司"_s))
            break;
        // A form is stripped only when at least two characters would remain before it, so 甲公司
        // stays whole.
        for (const QString &form : legalForms())
            if (out.endsWith(form) && out.size() > form.size() + 1) {
                out.chop(form.size());
                again = true;
                break;
            }
    }
    // A name made only of (集团) would fold to nothing, so it keeps its text.
    return out.isEmpty() ? s : out;
}
QString dropBrackets(const QString &s)
{
    static const QString brackets = u"()[]{}<>（）［］｛｝＜＞【】〔〕〖〗《》「」『』"_s;
    QString out;
    for (QChar c : s)
        if (!brackets.contains(c))
            out += c;
    return out;
}

// Order matters. The width step turns full-width brackets into ASCII before the later steps run,
// so the full-width （集团） in dropLegalForm only comes into play when foldedWithout skips that step.
// Spaces are dropped before legal forms, so 有限 公司 is recognised.
const Step steps[] = {
    {u"全角半角", foldWidth},     {u"大小写", foldCase},         {u"繁简体", toSimplified},
    {u"空格", dropSpaces},       {u"公司类型", dropLegalForm}, {u"括号", dropBrackets},
};

// Splits off a leading place ("广东省深圳市" too); at least two characters stay.
NameForm splitPlace(const QString &folded)
{
    NameForm form{QString(), folded};
    // Two rounds take a province and then a city: 广东省深圳市甲乙 gives place 广东深圳 and key 甲乙, with the
    // suffixes dropped.
    for (int round = 0; round < 2; ++round) {
        bool found = false;
        for (const QString &place : places()) {
            if (!form.key.startsWith(place))
                continue;
            qsizetype len = place.size();
            for (const QString &suffix : placeSuffixes())
                if (QStringView(form.key).mid(len).startsWith(suffix)) {
                    len += suffix.size();
                    break;
                }
            // Too little would remain, so a shorter place is tried; 上海市 on its own stays as the
            // key.
            if (form.key.size() - len < 2)
                continue;
            form.place += place;
            form.key = form.key.mid(len);
            found = true;
            break;
        }
        if (!found)
            break;
    }
    return form;
}

} // namespace

NameForm nameForm(const QString &name)
{
    QString s = name;
    for (const Step &step : steps)
        s = step.apply(s);
    return splitPlace(s);
}

namespace {

// The folded name with every step but `skip`.
QString foldedWithout(const QString &name, const Step *skip)
{
    QString s = name;
    for (const Step &step : steps)
        if (&step != skip)
            s = step.apply(s);
    return s;
}

// A place on one side only does not count against a match, so 深圳甲乙 and 甲乙 are the same customer.
bool sameCustomer(const NameForm &x, const NameForm &y)
{
    return x.key == y.key && (x.place.isEmpty() || y.place.isEmpty() || x.place == y.place);
}

} // namespace

QString nameLikeness(const QString &a, const QString &b)
{
    // Blank names are never called alike, not even to each other.
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return {};
    const NameForm fa = nameForm(a), fb = nameForm(b);
    if (!sameCustomer(fa, fb))
        return {};
    // A step is named when the names would differ without it.
    QStringList differences;
    for (const Step &step : steps)
        if (!sameCustomer(splitPlace(foldedWithout(a, &step)), splitPlace(foldedWithout(b, &step))))
            differences << QString::fromUtf16(step.what);
    // Checked apart from the steps, because sameCustomer lets a place that appears on one side
    // only pass.
    if (fa.place != fb.place)
        differences << u"地名"_s;
    // Reached when the names match but each single step can be skipped without losing the match,
    // as when two steps both remove the same difference.
    if (differences.isEmpty())
        return a == b ? u"名称相同"_s : u"名称只差写法"_s;
    return u"名称只差"_s + differences.join(u'、');
}

} // namespace names
