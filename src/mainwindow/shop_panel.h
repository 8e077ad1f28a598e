// The shop panel `Pbuy` (picking an entry of the shop list with its icon, price and
// description, and buying it) and the sell panel `Psell` (selling the held bag item).
#pragma once

namespace kz {

class Form;

// Gives the shop and sell panels their faces, pictures, captions and buttons ("购买",
// "放弃", "卖掉", "放弃") and wires them; `Psell` lies over the panels that share its place.
void CompleteShopPanels(Form& form);

// The Click of `BuyList`: the picked entry's icon in `Ibuy`, its price in `Lbuy` and its
// description; an entry without a row clears the picture and the price.
void PickShopEntry();

// The Click of `Command12` ("购买"): free weight, bag room and gold tested in this order,
// each refusal a blue message line; then the price is paid and the item made into the bag.
void BuyClick();

// The Click of `Command10` ("卖掉"): the held bag item is sold for its `Money` unless it
// cannot be sold (`Type` 99 or `Money` -1); nothing held or a worn item sells nothing.
void SellClick();

}  // namespace kz
