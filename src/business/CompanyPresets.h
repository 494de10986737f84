#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace datamodule { class TDMOrvane; }

namespace business {

// The ready-made business types of the company-type wizard: per trade its type groups, each
// with its chart colour and its types' short names, in order.
struct PresetGroup
{
    QString name;
    QString colour; // "$BBGGRR"
    QStringList types;
};

struct CompanyPreset
{
    QString company;
    QList<PresetGroup> groups;
};

// What the wizard's "确定" does with a preset: replace both lists (the first start) or add
// beside the user's own ("按公司类型导入" in the type settings).
enum class PresetUse { Replace, Add };

// The nine trades, in the order the wizard offers them.
const QList<CompanyPreset> &companyPresets();

// The selection window's preview: "公司类型：", the trade, an empty line, "业务类型设置：", then
// each group indented four spaces and its types eight.
QString presetPreview(const CompanyPreset &preset);
// The confirmation window's list: each group on a line of its own, its types indented four spaces.
QString presetSummary(const CompanyPreset &preset);

// Replaces the type groups and the business types with the preset's, in one transaction:
// first every group, then the types group after group (full name = type + "-" + group).
void applyCompanyPreset(datamodule::TDMOrvane &dm, const CompanyPreset &preset);

// Adds the preset's groups and types beside the user's own, in one transaction; a group or a
// type (by full name) already there is not added again, and nothing is deleted.
void addCompanyPreset(datamodule::TDMOrvane &dm, const CompanyPreset &preset);

// The way out without a preset: the group list is emptied, the types stay, and a new empty
// type is appended (pending) for the user to fill in.
void startCustomTypes(datamodule::TDMOrvane &dm);

// The first-use flag: "1" replaces "0" (any other value, or none, stays as it is).
void markCompanyTypeChosen();

} // namespace business
