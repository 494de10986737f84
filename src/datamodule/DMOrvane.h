#pragma once
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace datamodule {

// Orvane's central data module: every dataset more than one window uses, the start-up
// checks, and the scroll hooks that keep the attachment panel on the current record.
// Higher layers plug in through the std::function members (the module never includes a window).
class TDMOrvane : public QObject {
    Q_OBJECT
public:
    explicit TDMOrvane(QObject *parent = nullptr);
    ~TDMOrvane() override;

    // The creation steps: company-type setup, lookup tables.
    void create();

    // Points the main window's attachment panel at a folder and titles the window with it.
    void syncAttachmentPanel(const QString &folder);
    // Sets the main window's caption from the panel's current folder.
    void updateAttachmentTitle();
    static QString attachmentTitle(const QString &folderPath);

    // Tables.
    db::Table *tlbCust, *tlbLinkman, *tlbOperates, *tlbOperateItems, *tlbType, *tlbOrigin, *tlbAddressBook,
        *tlbAlarm, *tlbCustList, *tlbTypeColor, *tlbCustLevel, *tlbExchangeRate, *tlbCustDist, *tlbCustType,
        *tlbCustVocation, *tlbEvolveType, *tlbCustomSet;
    // Queries.
    db::Query *QryCustList, *QryOperateList, *QryFind, *QryFind2, *QryFind3, *QryFind4, *QryDeleteSelected,
        *QryReport1, *QryReport2, *QryReport3, *QryReport4, *QryStatistic, *QryAllValuePrint, *QryMail,
        *QryTypeColor, *QryType, *Query1, *Query2, *linkmanQuery, *qrysummoney, *qryFDRepeat;

    // What the module reaches in the windows above it.
    struct Hooks {
        // Main window's attachment panel: point it at a folder (false when the folder cannot be
        // shown, e.g. it no longer exists), and read the folder it shows.
        std::function<bool(const QString &folder)> pointAttachmentPanel;
        std::function<QString()> attachmentPanelPath;
        std::function<void(const QString &caption)> setMainCaption;
        // Business page buttons "获取附件" and "业务完成".
        std::function<void(bool)> setGetFilesEnabled;
        std::function<void(bool)> setFinalCaseEnabled;
        // Text of the customer page's memo editor, copied into every customer post.
        std::function<std::optional<QString>()> custMemoText;
        // Company-type wizard (modeless) and reminder window (modal).
        std::function<void()> showTypeSelect;
        std::function<void()> showAlarm;
        // Colour swatches of the type-group editor and of the origin tab: the PointColor text
        // of the group or origin that became current.
        std::function<void(const QString &pointColor)> typeColorSwatch;
        std::function<void(const QString &pointColor)> originSwatch;
    } hooks;

    // Rings and shows the reminder window when a reminder falls on today or tomorrow; the
    // start calls it once the main window is on the screen.
    void checkReminders();

    QList<db::Dataset *> allDatasets() const;

    // While a window walks many rows, a lookup list is open or a page prints, the scroll hooks
    // leave the attachment panel, the title and the business page's buttons alone. The pause
    // lasts as long as the guard, ending on every path out; pauses nest.
    class ScrollSyncPause {
    public:
        explicit ScrollSyncPause(TDMOrvane &dm) : m_dm(&dm) { ++dm.m_scrollSyncPauses; }
        ~ScrollSyncPause()
        {
            if (m_dm)
                --m_dm->m_scrollSyncPauses;
        }
        ScrollSyncPause(const ScrollSyncPause &) = delete;
        ScrollSyncPause &operator=(const ScrollSyncPause &) = delete;

    private:
        QPointer<TDMOrvane> m_dm;
    };
    bool scrollSyncPaused() const { return m_scrollSyncPauses > 0; }

private:
    template <typename T> T *make(const QString &name);
    bool tlbCustBeforePost(db::Dataset &ds);
    bool tlbOperatesBeforePost(db::Dataset &ds);
    void tlbOperatesAfterOpen(db::Dataset &ds);
    void tlbOperatesAfterScroll(db::Dataset &ds);
    void listAfterScroll(db::Dataset &ds);
    void enableFinalCase(db::Dataset &ds);

    QList<db::Dataset *> m_datasets;
    int m_scrollSyncPauses = 0;
};

} // namespace datamodule
