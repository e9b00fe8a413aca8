#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace tesuro {

// A question the window asks before it drops work: the text and its answers, one button each.
// The answer is the index of the button chosen; Escape or the box's close button give
// `escapeAnswer`. By default a box modal to `parent` asks; a test installs its own asker.
using QuestionAsker =
    std::function<int(QWidget* parent, const QString& text, const QStringList& answers)>;

// Returns the asker in place before; an empty asker restores the box.
QuestionAsker SetQuestionAsker(QuestionAsker asker);

int AskQuestion(QWidget* parent, const QString& text, const QStringList& answers, int escapeAnswer);

}  // namespace tesuro
