#pragma once
#include <QString>
#include <QStringList>

// The form of a customer name that the duplicate check compares: two names that differ only in
// the legal form, a leading province or city, spaces, width, brackets, case or traditional
// characters name the same customer.
namespace names {

struct NameForm
{
    QString place; // a leading province or city, without 省/市 ("深圳"), or empty
    QString key;   // what is left to compare
};

NameForm nameForm(const QString &name);

// Why two names look like the same customer ("名称只差公司类型、地名"); empty when they do not.
// Two different leading places (深圳市华信 and 广州市华信) are different customers.
QString nameLikeness(const QString &a, const QString &b);

} // namespace names
