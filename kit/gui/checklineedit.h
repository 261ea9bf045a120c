#pragma once
#include <QLineEdit>
#include <QList>

// Line edit that checks its text against a list of rules, on demand or each time editing
// finishes, and reports the result with checkFinishSig(). A failed check shows the rule's
// message as a tool tip at the field; the text itself is left as typed.
class CheckLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    // Rule kinds for addCheckData(kind, text1, text2, value). text2 is the message shown on
    // failure (a default one when empty).
    enum CheckKind {
        RegExpCheck = 1,    // the whole text matches the regular expression text1
        MinLengthCheck = 2, // at least value characters
        MaxLengthCheck = 3, // at most value characters
        IntRangeCheck = 4,  // an integer in [value, text1.toInt()]
        NoChineseCheck = 9, // no Chinese character (ChineseText::containsChinese)
    };

    explicit CheckLineEdit(QWidget *parent = nullptr);

    void addCheckData(int kind, const QString &text1, const QString &text2, int value);
    void clearCheckData();
    // Run the check when the user finishes editing (Enter or focus out after a change).
    void setEditFinishCheck(bool on);
    // An empty text passes (the rules are not asked); otherwise empty text fails.
    void setIsAllowEmpty(bool allow);
    [[nodiscard]] bool isAllowEmpty() const { return m_allowEmpty; }

    // Checks the current text; the message of the first failed rule goes to *message.
    [[nodiscard]] bool checkText(QString *message = nullptr) const;
    [[nodiscard]] static bool checkTextWith(const QString &text, int kind, const QString &text1,
                                            int value);

    // True when the text holds at least one Chinese character.
    [[nodiscard]] static bool CheckTextIsChinese(const QString &text);
    // True when the text holds no Chinese character (an empty text holds none).
    [[nodiscard]] static bool CheckTextIsNoChinese(const QString &text);

public slots:
    // Checks, shows the failure message if any and emits checkFinishSig; returns the result.
    bool checkSlot();

signals:
    void checkFinishSig(bool ok);

private:
    struct Rule {
        int kind;
        QString text1;
        QString message;
        int value;
    };
    void editingFinishedSlot();

    QList<Rule> m_rules;
    bool m_editFinishCheck = false;
    bool m_allowEmpty = false;
};
