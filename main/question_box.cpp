/*
 * Asks a question with one button per answer and returns the chosen index. A process-wide asker,
 * when one is set, replaces the box. Otherwise a QMessageBox asks, modal to the parent's window,
 * or to the whole application when there is no parent. On both paths, no choice becomes
 * escapeAnswer.
 */
#include "main/question_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace tesuro {
namespace {

// The first answer is the default button.
int AskInABox(QWidget* parent, const QString& text, const QStringList& answers, int escapeAnswer) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::NoButton, parent);
    box.setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    std::vector<QPushButton*> buttons;
    for (const QString& answer : answers) {
        buttons.push_back(box.addButton(answer, QMessageBox::ActionRole));
    }
    if (!buttons.empty()) {
        box.setDefaultButton(buttons.front());
    }
    // An escapeAnswer outside the buttons sets no escape button, yet it is still returned when
    // nothing is clicked.
    if (escapeAnswer >= 0 && static_cast<std::size_t>(escapeAnswer) < buttons.size()) {
        box.setEscapeButton(buttons[static_cast<std::size_t>(escapeAnswer)]);
    }
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) {
            return static_cast<int>(i);
        }
    }
    return escapeAnswer;
}

QuestionAsker& CurrentAsker() {
    // A function-local static, made on first use and empty until SetQuestionAsker fills it.
    static QuestionAsker asker;
    return asker;
}

}  // namespace

QuestionAsker SetQuestionAsker(QuestionAsker asker) {
    return std::exchange(CurrentAsker(), std::move(asker));
}

int AskQuestion(QWidget* parent, const QString& text, const QStringList& answers,
                int escapeAnswer) {
    if (const QuestionAsker& asker = CurrentAsker()) {
        const int answer = asker(parent, text, answers);
        // Any negative answer counts as Escape; an index past the answers is returned unchecked.
        return answer < 0 ? escapeAnswer : answer;
    }
    return AskInABox(parent, text, answers, escapeAnswer);
}

}  // namespace tesuro
