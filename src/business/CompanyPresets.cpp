/*
 * Holds the fixed list of trade presets and writes a chosen one into the data module's
 * business-type table (tlbType) and type-group table (tlbTypeColor). presetPreview and
 * presetSummary only turn a preset into text for the wizard's windows. applyCompanyPreset and
 * addCompanyPreset both go through writePreset, which posts every group before any type inside one
 * transaction, then puts both tables on their first row and refreshes the queries that read them.
 * startCustomTypes is the path without a preset, and markCompanyTypeChosen records the choice in
 * the settings.
 */
#include "business/CompanyPresets.h"

#include "datamodule/DMOrvane.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/system/Settings.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace business {

// The list is built on the first call and kept for the program's life; callers get a reference to
// it. A short type name may repeat across groups of one trade (促销活动 under both 户外广告 and 公关活动):
// writePreset stores it once per group, as 促销活动-户外广告 and 促销活动-公关活动. A group with no types, as each
// group of 咨询策划公司, adds only its group row.
const QList<CompanyPreset> &companyPresets()
{
    // "装饰设计公司": its two last types belong to "其他项目", and the group list holds that
    // group (not rows named after the two types), so the analyses that chart types by the
    // group list find them.
    static const QList<CompanyPreset> presets{
        {u"广告公司"_s,
         {{u"户外广告"_s, u"$FF00FF"_s,
           {u"立柱广告"_s, u"站台招牌"_s, u"巴士地铁"_s, u"灯箱喷绘"_s, u"楼盘包装"_s, u"灯光工程"_s, u"促销活动"_s}},
          {u"策划设计"_s, u"$FFFF00"_s,
           {u"包装设计"_s, u"企业CIS"_s, u"营销策划"_s, u"市场调研"_s, u"艺术工程"_s, u"平面创意"_s, u"网页设计"_s,
            u"多媒体设计"_s, u"商业摄影"_s}},
          {u"媒体广告"_s, u"$FF0000"_s,
           {u"电视广告"_s, u"报纸广告"_s, u"网络广告"_s, u"杂志书刊"_s, u"电台广告"_s, u"影视创作"_s}},
          {u"公关活动"_s, u"$0000FF"_s, {u"演出活动"_s, u"礼仪庆典"_s, u"会展会议"_s, u"促销活动"_s}},
          {u"印刷生产"_s, u"$000099"_s, {u"印刷印务"_s, u"产品定制"_s, u"其他销售"_s}}}},
        {u"翻译公司"_s,
         {{u"文字翻译"_s, u"$FF00FF"_s, {u"公司文件"_s, u"个人文件"_s, u"秘书服务"_s, u"培训讲座"_s}},
          {u"口语翻译"_s, u"$FFFF00"_s, {u"现场翻译"_s, u"秘书服务"_s, u"口语培训"_s}},
          {u"软件网站"_s, u"$FF0000"_s, {u"网站翻译"_s, u"软件翻译"_s}},
          {u"影视翻译"_s, u"$0000FF"_s, {u"电影翻译"_s, u"电视翻译"_s, u"多媒体翻译"_s}},
          {u"商务代理"_s, u"$00FFFF"_s,
           {u"信息咨询"_s, u"商旅服务"_s, u"会展代理"_s, u"工商代理"_s, u"贸易中介"_s, u"其他服务"_s}}}},
        {u"网络公司"_s,
         {{u"系统工程类"_s, u"$FF00FF"_s,
           {u"系统集成"_s, u"网络布线"_s, u"服务器销售"_s, u"PC硬件销售"_s, u"软件开发"_s, u"软件代理"_s}},
          {u"网站建设类"_s, u"$FFFF00"_s,
           {u"网站制作"_s, u"主机托管"_s, u"主机租用"_s, u"虚拟空间"_s, u"域名注册"_s, u"网络广告"_s}},
          {u"信息服务类"_s, u"$FF0000"_s, {u"信息服务"_s, u"会员费"_s}},
          {u"电子商务类"_s, u"$0000FF"_s,
           {u"软件销售"_s, u"日用品销售"_s, u"数码产品销售"_s, u"书刊销售"_s, u"电脑配套"_s, u"贸易代理"_s, u"其他销售"_s}}}},
        {u"物流公司"_s,
         {{u"基础服务"_s, u"$FF00FF"_s,
           {u"外贸整箱海运出口服务"_s, u"外贸整箱海运进口服务"_s, u"门到门运输服务"_s, u"国际多式联运服务"_s,
            u"零担运输服务"_s, u"大陆内贸运输服务"_s, u"拼箱服务"_s, u"网上定舱服务"_s}},
          {u"专项服务"_s, u"$FFFF00"_s,
           {u"冷冻货专项运输"_s, u"挂箱运输"_s, u"重大件运输服务"_s, u"外交人员物品运输"_s, u"私人物品运输"_s}},
          {u"延伸服务"_s, u"$00FFFF"_s, {u"报关服务"_s, u"仓储服务"_s, u"拆箱装箱"_s, u"货运保险"_s, u"专业咨询"_s}}}},
        {u"咨询策划公司"_s,
         {{u"广告策划"_s, u"$FF00FF"_s, {}},
          {u"品牌策划"_s, u"$FFFF00"_s, {}},
          {u"营销策划"_s, u"$FF0000"_s, {}},
          {u"公关策划"_s, u"$0000FF"_s, {}},
          {u"企业形象策划"_s, u"$00FFFF"_s, {}},
          {u"管理咨询"_s, u"$000099"_s, {}},
          {u"企业培训"_s, u"$66CCCC"_s, {}}}},
        {u"商务展览公司"_s,
         {{u"展团业务"_s, u"$FF00FF"_s, {u"国内会展"_s, u"国外会展"_s, u"自营会展"_s}},
          {u"工程项目"_s, u"$FFFF00"_s, {u"展览工程"_s, u"广告服务"_s, u"礼仪庆典"_s, u"设施租用"_s}},
          {u"商务代理"_s, u"$FF0000"_s, {u"国内运输"_s, u"出口运输"_s, u"商旅服务"_s, u"劳务代理"_s, u"贸易中介"_s}},
          {u"零售业务"_s, u"$0000FF"_s, {u"礼品销售"_s, u"印刷加工"_s, u"耗材销售"_s, u"其他零售"_s}}}},
        {u"装饰设计公司"_s,
         {{u"户外工程"_s, u"$FF00FF"_s, {u"楼盘工程"_s, u"会展庆典"_s, u"灯光工程"_s, u"广告喷绘"_s}},
          {u"商业装饰"_s, u"$FFFF00"_s, {u"酒店宾馆"_s, u"餐饮娱乐"_s, u"商场商铺"_s, u"样板商品房"_s}},
          {u"家居装饰"_s, u"$FF0000"_s, {u"别墅"_s, u"复式家居"_s, u"小户家居"_s}},
          {u"其他项目"_s, u"$0000FF"_s, {u"耗材销售"_s, u"技术服务"_s}}}},
        {u"会计师事务所"_s,
         {{u"审计验资"_s, u"$FF00FF"_s, {u"审计业务"_s, u"股份改造审计"_s, u"验资业务清产核资"_s, u"鉴证业务"_s, u"项目审核"_s}},
          {u"资产评估"_s, u"$FFFF00"_s,
           {u"整体评估"_s, u"单项评估"_s, u"股份改造评估"_s, u"无形资产评估"_s, u"清产核资"_s, u"其他评估"_s}},
          {u"财务咨询"_s, u"$FF0000"_s, {u"会计帐务"_s, u"税务代理"_s, u"会计电算化"_s, u"工商代理"_s, u"顾问服务"_s}}}},
        {u"律师事务所"_s,
         {{u"诉讼类"_s, u"$FF00FF"_s,
           {u"离婚案件"_s, u"侵害人身权利"_s, u"治安行政"_s, u"行政诉讼"_s, u"劳动争议"_s, u"破产清算"_s,
            u"涉外经济合同诉讼"_s, u"涉外技术合同诉讼"_s, u"银行债权"_s, u"公司债务"_s, u"房地产"_s, u"知识产权"_s,
            u"专利商标"_s, u"刑事辩护"_s, u"海事海商"_s, u"反倾销诉讼"_s, u"交通事故"_s, u"医疗事故"_s}},
          {u"非诉讼类"_s, u"$FFFF00"_s,
           {u"证券主板"_s, u"证券创业板"_s, u"证券海外"_s, u"房地产"_s, u"海事海商"_s, u"金融银行业务"_s, u"保险业务"_s,
            u"资本投资"_s, u"公司事务"_s, u"知识产权"_s, u"法律咨询"_s, u"涉外贸易"_s}},
          {u"仲裁调解类"_s, u"$FF0000"_s, {u"经济仲裁"_s, u"涉外仲裁"_s, u"民事仲裁调解"_s}}}},
    };
    return presets;
}

QString presetPreview(const CompanyPreset &preset)
{
    // The four header lines come first, the trade indented like a group; for 翻译公司 the fifth line
    // is "    文字翻译" and the sixth "        公司文件".
    QStringList lines{u"公司类型："_s, u"    "_s + preset.company, QString(), u"业务类型设置："_s};
    for (const PresetGroup &group : preset.groups) {
        lines << u"    "_s + group.name;
        for (const QString &type : group.types)
            lines << u"        "_s + type;
    }
    // Joined with '\n' and no newline after the last line.
    return lines.join(u'\n');
}

QString presetSummary(const CompanyPreset &preset)
{
    // The same walk as presetPreview without the header lines and one level less indent; a group
    // with no types shows as its name alone.
    QStringList lines;
    for (const PresetGroup &group : preset.groups) {
        lines << group.name;
        for (const QString &type : group.types)
            lines << u"    "_s + type;
    }
    return lines.join(u'\n');
}

namespace {

void refreshIfOpen(db::Dataset &ds)
{
    // Only an open dataset is refreshed; a closed one stays closed rather than being opened as a
    // side effect.
    if (ds.isActive())
        ds.refresh();
}

} // namespace

namespace {

// Values of one column of a list, read in SQL (the list's cursor stays where it is).
QSet<QString> storedNames(const db::Table &table, const QString &field)
{
    db::Query q;
    q.setAlias(table.alias());
    q.setSql(u"SELECT %1 AS Name FROM \"%2\""_s.arg(field, table.tableName()));
    q.open();
    QSet<QString> names;
    for (q.first(); !q.eof(); q.next())
        names.insert(q.field(u"Name"_s).asString());
    return names;
}

// Writes the preset's groups, then its types group after group, in one transaction: over empty
// lists (replace), or beside the rows already there, skipping a group or a type (by full name)
// the lists already hold.
void writePreset(datamodule::TDMOrvane &dm, const CompanyPreset &preset, bool replace)
{
    db::Table &types = *dm.tlbType;
    db::Table &groups = *dm.tlbTypeColor;
    {
        // The guards and the transaction belong to this inner block, so they are destroyed before
        // the cursors are moved below.
        db::Dataset::ControlsGuard freezeTypes(types);
        db::Dataset::ControlsGuard freezeGroups(groups);
        db::Transaction tx(db::Connection::get(types.alias()));
        types.open();
        groups.open();
        // In replace mode both tables are emptied, so the name sets start empty and every preset
        // row is written.
        if (replace) {
            types.emptyTable();
            groups.emptyTable();
        }
        // FristTypeName is the group key in the group table; in the types table OperateTypeName
        // holds the full name, so add mode compares full names.
        QSet<QString> groupNames = replace ? QSet<QString>{} : storedNames(groups, u"FristTypeName"_s);
        QSet<QString> typeNames = replace ? QSet<QString>{} : storedNames(types, u"OperateTypeName"_s);
        for (const PresetGroup &group : preset.groups) {
            // A name goes into the set as soon as it is written, so a name repeated within the
            // preset itself is also written only once.
            if (groupNames.contains(group.name))
                continue;
            groupNames.insert(group.name);
            groups.append();
            groups.field(u"FristTypeName"_s).setValue(group.name);
            groups.field(u"PointColor"_s).setValue(group.colour);
            groups.post();
        }
        // A second pass: every group row is posted before the first type that names it.
        for (const PresetGroup &group : preset.groups) {
            for (const QString &type : group.types) {
                // For 立柱广告 in 户外广告 the full name is 立柱广告-户外广告, while OperateTypeName_S keeps the
                // short 立柱广告.
                const QString fullName = type + u'-' + group.name;
                if (typeNames.contains(fullName))
                    continue;
                typeNames.insert(fullName);
                types.append();
                types.field(u"FristTypeName"_s).setValue(group.name);
                types.field(u"OperateTypeName_S"_s).setValue(type);
                types.field(u"OperateTypeName"_s).setValue(fullName);
                types.post();
            }
        }
        tx.commit();
    }
    // Both tables stand on their first row, and the data module's queries on them are refreshed so
    // they show the new rows.
    types.first();
    groups.first();
    refreshIfOpen(*dm.QryType);
    refreshIfOpen(*dm.QryTypeColor);
}

} // namespace

void applyCompanyPreset(datamodule::TDMOrvane &dm, const CompanyPreset &preset) { writePreset(dm, preset, true); }

void addCompanyPreset(datamodule::TDMOrvane &dm, const CompanyPreset &preset) { writePreset(dm, preset, false); }

void startCustomTypes(datamodule::TDMOrvane &dm)
{
    db::Table &types = *dm.tlbType;
    types.open();
    types.append();
    // The types row is appended but not posted, and the group table is emptied at once; only
    // QryTypeColor is refreshed, since the types table holds nothing new until the pending row is
    // posted.
    dm.tlbTypeColor->emptyTable();
    refreshIfOpen(*dm.QryTypeColor);
}

void markCompanyTypeChosen()
{
    // Only a stored "0" is changed, so once the flag reads "1" later calls do nothing.
    if (sys::Settings::read(u"IsFirstRunTime"_s) == u"0"_s)
        sys::Settings::write(u"IsFirstRunTime"_s, u"1"_s);
}

} // namespace business
