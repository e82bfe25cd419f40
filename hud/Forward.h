#pragma once

// The HUD parts that headers pass by reference, pointer or Ref.
class DialogueThumbnail;
class DialogueThumbnailReference;
class GiftModelView;
class TextViewLink;
class UIButton;
class UITextCharacterHider;
