#pragma once
// The kind of a body part; it decides where the part may go and how it is turned.

enum class BodyPartType { Body = 0, Limb = 1, Head = 2, Tail = 3 };
