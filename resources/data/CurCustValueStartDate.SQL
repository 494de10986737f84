SELECT MIN(OperateItems.ExecDate) StartTime
FROM "Operates.DB" Operates, "OperateItems.DB" OperateItems
WHERE (Operates.CustNo = :tmpCustNo)
  AND (OperateItems.OperateNo = Operates.OperateNO)
