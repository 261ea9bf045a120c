#include "checklineedit.h"
#include "chinesetext.h"

#include <QRegularExpression>
#include <QToolTip>

CheckLineEdit::CheckLineEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, &CheckLineEdit::editingFinishedSlot);
}

void CheckLineEdit::addCheckData(int kind, const QString &text1, const QString &text2, int value)
{
    m_rules.append({kind, text1, text2, value});
}

void CheckLineEdit::clearCheckData()
{
    m_rules.clear();
}

void CheckLineEdit::setEditFinishCheck(bool on)
{
    m_editFinishCheck = on;
}

void CheckLineEdit::setIsAllowEmpty(bool allow)
{
    m_allowEmpty = allow;
}

bool CheckLineEdit::checkTextWith(const QString &text, int kind, const QString &text1, int value)
{
    switch (kind) {
    case RegExpCheck: {
        const QRegularExpression re(QRegularExpression::anchoredPattern(text1));
        return re.isValid() && re.match(text).hasMatch();
    }
    case MinLengthCheck:
        return text.size() >= value;
    case MaxLengthCheck:
        return text.size() <= value;
    case IntRangeCheck: {
        bool ok = false;
        const int n = text.toInt(&ok);
        return ok && n >= value && n <= text1.toInt();
    }
    case NoChineseCheck:
        return CheckTextIsNoChinese(text);
    default:
        return true; // unknown kinds never block the user
    }
}

static QString defaultMessage(int kind)
{
    switch (kind) {
    case CheckLineEdit::NoChineseCheck:
        return CheckLineEdit::tr("不能包含中文字符");
    case CheckLineEdit::MinLengthCheck:
        return CheckLineEdit::tr("内容太短");
    case CheckLineEdit::MaxLengthCheck:
        return CheckLineEdit::tr("内容太长");
    default:
        return CheckLineEdit::tr("输入内容不符合要求");
    }
}

bool CheckLineEdit::checkText(QString *message) const
{
    const QString value = text();
    if (value.isEmpty()) {
        if (!m_allowEmpty && message)
            *message = tr("不能为空");
        return m_allowEmpty;
    }
    for (const Rule &rule : m_rules) {
        if (!checkTextWith(value, rule.kind, rule.text1, rule.value)) {
            if (message)
                *message = rule.message.isEmpty() ? defaultMessage(rule.kind) : rule.message;
            return false;
        }
    }
    return true;
}

bool CheckLineEdit::checkSlot()
{
    QString message;
    const bool ok = checkText(&message);
    if (!ok && isVisible())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), message, this);
    emit checkFinishSig(ok);
    return ok;
}

void CheckLineEdit::editingFinishedSlot()
{
    // Enter or focus loss without a change is not an edit.
    if (!m_editFinishCheck || !isModified())
        return;
    setModified(false);
    checkSlot();
}

bool CheckLineEdit::CheckTextIsChinese(const QString &text)
{
    return ChineseText::containsChinese(text);
}

bool CheckLineEdit::CheckTextIsNoChinese(const QString &text)
{
    return !ChineseText::containsChinese(text);
}
