#pragma once
#include <QString>

// The names of the main window's pages and the keys of its commands. Everything that embeds a
// panel, shows a page or connects a command uses these, so a misspelt key does not compile.
namespace shell {

namespace page {
using namespace Qt::StringLiterals;
inline const QString Cust = u"dxTSCust"_s;
inline const QString Operate = u"dxTSOperate"_s;
inline const QString CustList = u"dxTSCustList"_s;
inline const QString OperateList = u"dxTSOperateList"_s;
inline const QString Value = u"dxTSValue"_s;
inline const QString CRM = u"dxTSCRM"_s;
inline const QString Financial = u"dxTSFinancial"_s;
inline const QString FinancialC = u"dxTSFinancialC"_s;
inline const QString CurCustDetail = u"dxTSCurCustDetail"_s;
inline const QString CurCustValue = u"dxTSCurCustValue"_s;
} // namespace page

// A command's key is its first caption.
namespace command {
using namespace Qt::StringLiterals;
// 文件
inline const QString NewCustomer = u"新建客户"_s;
inline const QString Find = u"查找"_s;
inline const QString FindConflicts = u"冲突查询"_s;
inline const QString Close = u"关闭"_s;
inline const QString Print = u"打印"_s;
inline const QString EnvelopePrint = u"信封套打"_s;
inline const QString Exit = u"退出"_s;
// 附件
inline const QString NewAttachment = u"新建附件"_s;
inline const QString GetAttachments = u"获取附件"_s;
inline const QString ManageAttachments = u"整理附件夹"_s;
// 分析
inline const QString CurCustDetail = u"当前客户收支明细分析"_s;
inline const QString CurCustValue = u"当前客户客户价值分析"_s;
inline const QString AllValue = u"总客户价值分析"_s;
inline const QString AllCRM = u"总客户关系分析"_s;
inline const QString AllFinancial = u"总财务分析"_s;
inline const QString FinancialC = u"自定义财务分析"_s;
// 设置
inline const QString CustLevel = u"客户级别设置"_s;
inline const QString CustDistrict = u"客户区域设置"_s;
inline const QString CustType = u"客户类型设置"_s;
inline const QString Vocation = u"行业类型设置"_s;
inline const QString BusinessOrigin = u"业务来源设置"_s;
inline const QString BusinessType = u"业务类型设置"_s;
inline const QString Evolve = u"业务进展设置"_s;
inline const QString ExchangeRate = u"汇率设置"_s;
inline const QString CustomSet = u"自定义设置"_s;
inline const QString Password = u"密码设置"_s;
inline const QString Backup = u"数据备份"_s;
inline const QString Restore = u"数据恢复"_s;
// 帮助
inline const QString HelpIndex = u"目录与索引"_s;
inline const QString AboutCompany = u"公司简介"_s;
inline const QString LawyersOnline = u"律师在线"_s;
inline const QString Feedback = u"发送反馈意见"_s;
inline const QString About = u"关于本软件"_s;
// 工具栏
inline const QString CustList = u"客户列表"_s;
inline const QString OperateList = u"业务列表"_s;
inline const QString Alarm = u"闹钟"_s;
inline const QString AddressBook = u"通讯录"_s;
inline const QString LegalAdvice = u"法律咨询"_s;
inline const QString EnvelopeMail = u"信封邮件输出"_s;
// 附件夹
inline const QString FolderHome = u"还原"_s;
inline const QString FolderUp = u"向上"_s;
inline const QString Mail = u"邮件"_s;
} // namespace command

} // namespace shell
