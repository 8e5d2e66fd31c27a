#pragma once

class PrintContext;

// Creation of the print window: shows the snapshot in 图片框1.
void LoadPreviewImage(PrintContext& preview);

// Click of the print window's 按钮_取消.
void ClosePrintPreview(PrintContext& preview);
