#pragma once

#include <QString>
#include <QValidator>

// The text with each lone UTF-16 surrogate, one that is not half of a pair, as U+FFFD. A lone
// surrogate is no character: the cipher would count it as one, and its output could join two of
// them into a pair, which the field would then hold as a single character, so that the count, the
// result and the way back would disagree. A text without one comes back as it is, shared, after a
// single pass.
QString withLoneSurrogatesReplaced(const QString &text);

// Replaces the lone surrogates of every text a line edit is given, however it comes: typed,
// committed by an input method, pasted, dropped, set by the program or by an assistive
// technology. A line edit hands every change to its validator before it takes it. A text that
// had one loses the field's undo steps, as a text set by the program does.
class LoneSurrogateValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;
};
