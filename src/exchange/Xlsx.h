#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>

typedef struct zip zip_t;

namespace exchange {

// An .xlsx workbook as written by Excel, WPS, online office programs and spreadsheet libraries,
// read as the texts its cells show: shared and inline strings; numbers as the digits shown
// (13800138000, not 1.38E+10 or 13800138000.0; a "000000" format keeps its zeros); dates as
// yyyy-MM-dd, with HH:mm:ss where the format shows a time. Element names are matched without
// their namespace prefix, and the rows are found from the cells, whatever the sheet's
// dimension says.
class XlsxWorkbook
{
public:
    XlsxWorkbook() = default;
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook &) = delete;
    XlsxWorkbook &operator=(const XlsxWorkbook &) = delete;

    bool loadFile(const QString &path);
    bool load(const QByteArray &data);
    QString errorString() const { return m_error; } // for the user, in Chinese

    QStringList sheetNames() const;

    // The sheet's rows, each as wide as the widest one, up to the last row holding a value.
    // A merged range shows its first cell's value in each of its cells (a company merged over
    // its contacts' rows belongs to each of them). Empty with errorString() set on a fault.
    QList<QStringList> sheetRows(qsizetype sheet);

private:
    struct Sheet
    {
        QString name;
        QString entry; // path inside the package
    };
    struct Style
    {
        enum Kind { General, Date, DateTime, Time, ZeroPadded, Text } kind = General;
        int width = 0; // ZeroPadded
    };
    bool fail(const QString &message);
    bool readEntry(const QString &name, QByteArray *out, bool required);
    bool readWorkbook();
    void readSharedStrings(const QByteArray &xml);
    void readStyles(const QByteArray &xml);
    QString numberText(const QString &raw, int style) const;

    QByteArray m_data;
    zip_t *m_zip = nullptr;
    QString m_error;
    QList<Sheet> m_sheets;
    QStringList m_shared;
    QList<Style> m_styles; // by cellXfs index
    bool m_date1904 = false;
};

// The text a number shows in the general format: at most 15 significant digits, no exponent,
// no trailing ".0".
QString xlsxNumberText(double value);

// An Excel date serial as a date and time (the 1900 system's phantom 29 February counted in,
// times rounded to the second); invalid when out of range.
QDateTime xlsxSerialDateTime(double serial, bool date1904 = false);

} // namespace exchange
