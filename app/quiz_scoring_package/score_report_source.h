// The source of the score report document. The reports fed by a document
// ask it when they go on the display; it answers each request exactly once,
// on a later turn of the loop, from the scores stored on the device, so the
// reports work offline. A report gone before its answer gets none.
//
// The document (root `wendlefox`):
//  - `categories`: 1 "Quizzes", 2 "Action games", 3 "Music"; a score's
//    category follows its game's name;
//  - `assessments`: one `assessment` per stored score in file order, its
//    `score` the percentage + "/100" (a status text as it stands);
//  - `studentpercentage`: one `itemdata` per book and category with a
//    numeric score, books by level, then unit, as numbers; the text is the
//    mean of those scores, halves up;
//  - `bookTitles`: one `bookTitle` per book the user model titles.
// The same document serves every level word; without a quiz-score document
// the answer is "IOERROR".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/quiz_scoring_package/score_report.h"

namespace lendora::score_report_source {

// `feed` runs once, later, while `view` is alive and on a parent.
void get_score_xml_function(std::weak_ptr<platform::DisplayObject> view, const std::string& level,
                            std::function<void(const ScoreFeed&)> feed);

// The answer for the stored scores and user model as they stand.
ScoreFeed document_function();

}  // namespace lendora::score_report_source
