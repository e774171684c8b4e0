#pragma once
#include "platform/ViewController.h"

class Button;
class ImageView;
class Label;
class TextView;
struct ImageCellInfo;

// The page of one exercise of the catalogue: name, description and its pictures, looping.
class ExerciseDetailViewController : public ViewController
{
    Q_OBJECT
public:
    explicit ExerciseDetailViewController(
        const QString& layoutName = QStringLiteral("ExerciseDetailViewController"));

    // The catalogue's row record; the catalogue stays beneath this page and keeps it.
    void setM_ImageCellInfo(ImageCellInfo* info) { m_ImageCellInfo = info; }

    void viewDidLoad() override;
    void setValues();
    void BtnClickedBack();

    ImageCellInfo* m_ImageCellInfo = nullptr;
    Label* m_ctrlLblName = nullptr;
    TextView* m_ctrlLblDesc = nullptr;
    ImageView* m_ctrlImgExercise = nullptr;
    Button* m_ctrlBtnBack = nullptr;

protected:
    void bindOutlets() override;
};
