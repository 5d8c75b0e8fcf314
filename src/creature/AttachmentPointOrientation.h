#pragma once
// The side an attachment point faces; it decides the rotation of a part placed on it.

enum class AttachmentPointOrientation {
    Right = 0,
    Left = 1,
    Front = 2,
    Back = 3,
    Top = 4,
    Bottom = 5
};
