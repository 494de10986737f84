/*
 * Keeps the factories of the long-lived windows by class name, runs them in the fixed creation
 * order, and remembers what they returned. provide must come before createAll. destroyAll deletes
 * only the parentless objects the registry took ownership of, and it also runs from the
 * destructor. Instances are held through QPointer, so an object deleted elsewhere reads as null.
 */
#include "shell/WindowRegistry.h"

#include <QWidget>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace shell {

WindowRegistry::WindowRegistry() = default;

WindowRegistry::~WindowRegistry() { destroyAll(); }

const QStringList &WindowRegistry::creationOrder()
{
    // The names are checked by provide, so a class must be listed here before it can be provided.
    static const QStringList order{
        u"TMainOrvane"_s,       u"TDMOrvane"_s,         u"TfrmNewCust"_s,       u"TfrmNewOperate"_s,
        u"TfrmCustList"_s,      u"TfrmOperateList"_s,   u"TfrmCustTotalValue"_s, u"TfrmAllCRM"_s,
        u"TfrmAllFinanical"_s,  u"TfrmFinanicalC"_s,    u"TfrmCurCustDetail"_s, u"TfrmCurCustValue"_s,
        u"TfrmOperateNewStyle"_s, u"TfrmSetOperateAttr"_s, u"TfrmTypeSelect"_s, u"TfrmTypeConfirm"_s,
        u"TFrmCustLevel"_s,     u"TFrmExchangeRate"_s,  u"TFrmMemo1"_s,         u"Tfrmcustdist"_s,
        u"TfrmMain"_s,          u"TdmMailer"_s,         u"TfrmFirmInfo"_s,      u"TAbortForm"_s,
        u"TfrmMailerSet"_s,     u"TfrmMailerPreview"_s, u"TfrmDataDisplay"_s,   u"TFrmPosSet1"_s,
        u"TFrmPosSet"_s,        u"Tfrmcustdetail"_s,    u"TfrmLinkmanDetail"_s, u"TfrmOperateDetail"_s,
        u"TfrmEvolveTypeSet"_s, u"TfrmCustTypeSet"_s,   u"TfrmVocationSet"_s,   u"TfrmCustomSet"_s,
        u"TfrmFindRepeat"_s,
    };
    return order;
}

void WindowRegistry::provide(const QString &className, Factory factory)
{
    if (!creationOrder().contains(className))
        throw std::invalid_argument("WindowRegistry: no window class named \"" + className.toStdString() + '"');
    if (!factory)
        throw std::invalid_argument("WindowRegistry: empty factory for \"" + className.toStdString() + '"');
    // Providing the same name again replaces the earlier factory.
    m_factories.insert(className, std::move(factory));
}

void WindowRegistry::createAll()
{
    for (const QString &name : creationOrder()) {
        // Classes already created are skipped, so a second createAll builds only the classes
        // provided since.
        if (!m_factories.contains(name) || m_instances.contains(name))
            continue;
        // If a factory throws, the classes before it stay created and recorded, and the rest are
        // not created.
        QObject *object = m_factories.value(name)();
        m_instances.insert(name, object);
        // A null return is still recorded as created, with a null instance, but it is not owned.
        m_created << name;
        // An object with a parent is deleted with that parent, so the registry only watches it.
        if (object && !object->parent())
            m_owned << object;
    }
}

QObject *WindowRegistry::instance(const QString &className) const { return m_instances.value(className); }

void WindowRegistry::destroyAll()
{
    // Deleted objects read as null through QPointer and are skipped. This covers an owned window
    // deleted earlier with another window.
    const auto deleteWhere = [this](bool widgets) {
        // Deletion runs backwards, so a later window goes before the one it was created after.
        for (qsizetype i = m_owned.size() - 1; i >= 0; --i) {
            QObject *object = m_owned.at(i);
            if (object && object->isWidgetType() == widgets)
                delete object;
        }
    };
    deleteWhere(true);
    deleteWhere(false);
    // The factories are kept, so createAll can build everything again after this.
    m_owned.clear();
    m_instances.clear();
    m_created.clear();
}

} // namespace shell
